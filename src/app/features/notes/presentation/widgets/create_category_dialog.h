#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "core/widgets/app_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the name of a new note category. The field has the focus from the start; Enter or
// Create submits the trimmed name, or shows "Category name cannot be empty" under the field when
// nothing but blanks was typed (typing removes the message). Non-blocking: ask() opens the dialog
// over the window of `context` and returns at once; `onClosed` runs once with the trimmed,
// non-empty name, or with none when the user cancelled or dismissed it. The dialog deletes
// itself when it closes. Creating the category is the caller's work. UI thread.
class CreateCategoryDialog : public AppDialog {
    Q_OBJECT
public:
    using Callback = std::function<void(std::optional<QString> name)>;

    static constexpr int kFieldWidth = 280;

    static CreateCategoryDialog* ask(QWidget* context, Callback onClosed);

    explicit CreateCategoryDialog(QWidget* context);

    QLineEdit* field() const { return m_field; }
    QPushButton* createButton() const { return m_create; }
    QPushButton* cancelButton() const { return m_cancel; }
    // The message under the field, empty when none is shown.
    QString errorText() const;
    // The submitted name once the dialog was accepted; none otherwise.
    std::optional<QString> enteredName() const { return m_name; }

    void submit();

private:
    QLineEdit* m_field;
    QLabel* m_error;
    QPushButton* m_cancel;
    QPushButton* m_create;
    std::optional<QString> m_name;
};
