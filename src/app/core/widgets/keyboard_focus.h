#pragma once

#include <QObject>

class QWidget;

// Marks widgets that got focus from the keyboard (Tab, Backtab, a shortcut) with the dynamic
// property keyboardFocus=true, which the style sheet and custom painting turn into a focus ring.
// A click or the focus a window hands out when it opens leaves no ring.
class KeyboardFocus : public QObject {
    Q_OBJECT
public:
    // Starts marking `widget`; safe to call more than once.
    static void track(QWidget* widget);
    static bool has(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
