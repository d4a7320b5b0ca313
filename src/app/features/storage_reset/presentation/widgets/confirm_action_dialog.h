#pragma once

#include <QString>

#include <optional>

class QWidget;

// A destructive question: bold title, message, an optional warning in the error colour, "Cancel"
// and a red confirm button. True when confirmed, false when cancelled, none when dismissed
// (Escape or a click beside the dialog).
class ConfirmActionDialog {
public:
    static std::optional<bool> ask(QWidget* parent, const QString& title, const QString& message,
                                   const QString& warning, const QString& confirmLabel);
};
