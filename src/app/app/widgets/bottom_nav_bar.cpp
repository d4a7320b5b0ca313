#include "app/widgets/bottom_nav_bar.h"

#include <QHBoxLayout>

#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"

BottomNavBar::BottomNavBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("bottomNavBar"));
    setAttribute(Qt::WA_StyledBackground, true);
    // The theme draws the bar; snack bars float above it.
    setProperty("role", QStringLiteral("bottomBar"));
    setFixedHeight(64);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(0);
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &BottomNavBar::restyle);
}

void BottomNavBar::addItem(MaterialIcon icon, const QString& label) {
    auto* button = new QToolButton(this);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setText(label);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button->setIconSize(QSize(24, 24));
    const int index = static_cast<int>(m_items.size());
    connect(button, &QToolButton::clicked, this, [this, index] { Q_EMIT itemTapped(index); });
    m_items.append(button);
    m_icons.append(icon);
    layout()->addWidget(button);
    restyle();
}

void BottomNavBar::setLabel(int index, const QString& label) {
    if (QToolButton* button = item(index)) {
        button->setText(label);
    }
}

void BottomNavBar::setCurrentIndex(int index) {
    if (index == m_current) {
        return;
    }
    m_current = index;
    restyle();
}

void BottomNavBar::restyle() {
    const ThemeColors& colors = AppTheme::colors();
    for (int i = 0; i < m_items.size(); ++i) {
        const bool selected = i == m_current;
        const QColor color = selected ? colors.accentText : colors.textMuted;
        QToolButton* button = m_items.at(i);
        button->setIcon(IconFont::icon(m_icons.at(i), color, 24));
        QFont font = button->font();
        font.setPointSizeF(9.5);
        font.setWeight(selected ? QFont::DemiBold : QFont::Normal);
        button->setFont(font);
        button->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; background: transparent; }")
                                  .arg(color.name(QColor::HexArgb)));
        button->setProperty("selected", selected);
    }
}
