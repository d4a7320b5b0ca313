#pragma once

#include <QCoroTask>

#include <optional>

#include "core/widgets/app_dialog.h"

class QAction;
class QLabel;
class QLineEdit;

// Asks for the password of a protected PDF. A click outside does not close it.
class PdfPasswordDialog : public AppDialog {
    Q_OBJECT
public:
    PdfPasswordDialog(bool retry, QWidget* parent);

    // Shows the dialog over `context`'s window and gives the password exactly as typed, or none
    // when cancelled.
    static QCoro::Task<std::optional<QString>> ask(QWidget* context, bool retry);

    QLineEdit* field() const { return m_field; }
    QString errorText() const;
    void submit();

private:
    void setError(const QString& error);
    void renderVisibility();

    QLineEdit* m_field = nullptr;
    QLabel* m_error = nullptr;
    QAction* m_visibility = nullptr;
    bool m_hidden = true;
};
