#include "core/widgets/icon_button.h"

#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/widgets/keyboard_focus.h"

IconButton::IconButton(MaterialIcon icon, QWidget* parent) : QToolButton(parent), m_icon(icon) {
    setProperty("role", QStringLiteral("iconButton"));
    setAutoRaise(true);
    setFixedSize(kSide, kSide);
    setIconSize(QSize(kIconSize, kIconSize));
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    KeyboardFocus::track(this);
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &IconButton::refreshIcon);
    refreshIcon();
}

void IconButton::setMaterialIcon(MaterialIcon icon) {
    if (icon != m_icon) {
        m_icon = icon;
        refreshIcon();
    }
}

void IconButton::setTone(Tone tone) {
    if (tone != m_tone) {
        m_tone = tone;
        refreshIcon();
    }
}

void IconButton::refreshIcon() {
    const ThemeColors& colors = AppTheme::colors();
    QColor color = colors.onSurface;
    switch (m_tone) {
        case Tone::onSurface:
            break;
        case Tone::primary:
            color = colors.accentText;
            break;
        case Tone::muted:
            color = colors.textMuted;
            break;
        case Tone::error:
            color = colors.error;
            break;
    }
    setIcon(IconFont::icon(m_icon, color, kIconSize));
}
