#include "core/widgets/keyboard_focus.h"

#include <QFocusEvent>
#include <QWidget>

#include "core/theme/app_theme.h"

namespace {
const char* const kProperty = "keyboardFocus";
}  // namespace

void KeyboardFocus::track(QWidget* widget) {
    static KeyboardFocus* const filter = new KeyboardFocus;
    if (widget) {
        widget->removeEventFilter(filter);
        widget->installEventFilter(filter);
    }
}

bool KeyboardFocus::has(const QWidget* widget) {
    return widget && widget->hasFocus() && widget->property(kProperty).toBool();
}

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        auto* widget = static_cast<QWidget*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool fromKeyboard =
            event->type() == QEvent::FocusIn &&
            (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
             reason == Qt::ShortcutFocusReason);
        AppTheme::setStyleProperty(widget, kProperty, fromKeyboard);
    }
    return QObject::eventFilter(watched, event);
}
