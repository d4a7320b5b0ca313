#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "core/widgets/app_dialog.h"

class QPushButton;

// Asks before deleting notes. Non-blocking: ask() opens the dialog over the window of `context`
// and returns at once; `onClosed` runs once when it closes with true (confirmed), false (the
// Cancel button) or none (dismissed with Escape or a click outside), which callers treat as not
// confirmed. The dialog deletes itself when it closes. UI thread.
class DeleteNoteDialog : public AppDialog {
    Q_OBJECT
public:
    // Texts not given are those of deleting one note.
    struct Texts {
        std::optional<QString> title;
        std::optional<QString> message;
        std::optional<QString> confirmLabel;
    };
    using Callback = std::function<void(std::optional<bool> confirmed)>;

    static DeleteNoteDialog* ask(QWidget* context, const Texts& texts, Callback onClosed);

    DeleteNoteDialog(QWidget* context, const Texts& texts);

    QPushButton* confirmButton() const { return m_confirm; }
    QPushButton* cancelButton() const { return m_cancel; }
    // The result once closed: see ask().
    std::optional<bool> answer() const;

private:
    static constexpr int kCancelled = 2;

    QPushButton* m_cancel;
    QPushButton* m_confirm;
};
