#include "core/widgets/primary_button.h"

#include <QEvent>

#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/widgets/keyboard_focus.h"

namespace {
constexpr int kIconSize = 18;
}  // namespace

PrimaryButton::PrimaryButton(const QString& label, QWidget* parent)
    : PrimaryButton(label, nullptr, parent) {}

PrimaryButton::PrimaryButton(const QString& label, std::function<void()> action, QWidget* parent)
    : QPushButton(label, parent) {
    setCursor(Qt::PointingHandCursor);
    // Keyboard users reach it with Tab; a mouse click leaves no focus ring behind.
    setFocusPolicy(Qt::TabFocus);
    KeyboardFocus::track(this);
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_action) {
            // A copy: the action may replace itself or delete this button.
            auto action = m_action;
            action();
        }
    });
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &PrimaryButton::refreshIcon);
    setAction(std::move(action));
    applySize();
}

void PrimaryButton::setAction(std::function<void()> action) {
    m_action = std::move(action);
    setEnabled(static_cast<bool>(m_action));
}

void PrimaryButton::setCompact(bool compact) {
    if (compact != m_compact) {
        m_compact = compact;
        AppTheme::setStyleProperty(this, "compact", compact);
        applySize();
    }
}

void PrimaryButton::setFullWidth(bool fullWidth) {
    if (fullWidth != m_fullWidth) {
        m_fullWidth = fullWidth;
        applySize();
    }
}

void PrimaryButton::setLeadingIcon(std::optional<MaterialIcon> icon) {
    m_icon = icon;
    refreshIcon();
}

bool PrimaryButton::event(QEvent* event) {
    const bool handled = QPushButton::event(event);
    // A style sheet's size rules are applied while polishing: the size set here has the last word.
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange) {
        applySize();
    }
    return handled;
}

void PrimaryButton::applySize() {
    setSizePolicy(m_fullWidth ? QSizePolicy::Expanding : QSizePolicy::Minimum, QSizePolicy::Fixed);
    if (m_fullWidth && !m_compact) {
        setFixedHeight(kFullWidthHeight);
    } else {
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
    updateGeometry();
}

void PrimaryButton::refreshIcon() {
    if (!m_icon) {
        setIcon(QIcon());
        return;
    }
    setIconSize(QSize(kIconSize, kIconSize));
    setIcon(IconFont::icon(*m_icon, AppTheme::colors().onPrimary, kIconSize));
}
