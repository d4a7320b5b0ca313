#include "core/widgets/settings_tile.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/app_theme.h"
#include "core/widgets/icon_view.h"
#include "core/widgets/keyboard_focus.h"

namespace {
constexpr int kIconSquare = 40;
constexpr int kRadius = 12;
constexpr int kMinHeight = 60;

QFont sized(QFont font, int pixelSize, QFont::Weight weight) {
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}
}  // namespace

SettingsTile::SettingsTile(MaterialIcon icon, QWidget* parent)
    : SettingsTile(icon, QString(), QString(), parent) {}

SettingsTile::SettingsTile(MaterialIcon icon, const QString& title, const QString& subtitle,
                           QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("settingsTile"));
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    KeyboardFocus::track(this);
    setMinimumHeight(kMinHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_icon = new IconView(icon, 22, this);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("settingsTileTitle"));
    m_title->setFont(sized(m_title->font(), 16, QFont::Medium));
    m_title->setWordWrap(true);
    m_subtitle = new QLabel(this);
    m_subtitle->setObjectName(QStringLiteral("settingsTileSubtitle"));
    m_subtitle->setProperty("role", QStringLiteral("muted"));
    m_subtitle->setFont(sized(m_subtitle->font(), 13, QFont::Normal));
    m_subtitle->setWordWrap(true);
    m_chevron = new IconView(MaterialIcon::chevronRight, 24, this);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(12, 10, 12, 10);
    m_layout->setSpacing(16);
    m_layout->addWidget(m_icon, 0, Qt::AlignVCenter);
    m_layout->addLayout(texts, 1);
    m_layout->addWidget(m_chevron, 0, Qt::AlignVCenter);

    setSubtitle(subtitle);
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &SettingsTile::restyle);
    restyle();
}

void SettingsTile::setTitle(const QString& title) {
    m_title->setText(title);
    setAccessibleName(title);
}

QString SettingsTile::title() const {
    return m_title->text();
}

void SettingsTile::setSubtitle(const QString& subtitle) {
    m_subtitle->setText(subtitle);
    m_subtitle->setVisible(!subtitle.isEmpty());
}

QString SettingsTile::subtitle() const {
    return m_subtitle->text();
}

void SettingsTile::setMaterialIcon(MaterialIcon icon) {
    m_icon->setIcon(icon);
}

MaterialIcon SettingsTile::materialIcon() const {
    return m_icon->icon();
}

void SettingsTile::setTrailingWidget(QWidget* widget) {
    if (widget == m_trailing) {
        return;
    }
    delete m_trailing;
    m_trailing = widget;
    if (widget) {
        m_layout->addWidget(widget, 0, Qt::AlignVCenter);
    }
    updateChevron();
}

void SettingsTile::setChevronVisible(bool visible) {
    m_chevronWanted = visible;
    updateChevron();
}

void SettingsTile::updateChevron() {
    m_chevron->setVisible(m_chevronWanted && !m_trailing);
}

void SettingsTile::setDanger(bool danger) {
    m_danger = danger;
    restyle();
}

void SettingsTile::restyle() {
    const ThemeColors& colors = AppTheme::colors();
    QColor tint = m_danger ? colors.error : colors.primary;
    tint.setAlphaF(0.15);
    m_icon->setColor(m_danger ? colors.error : colors.accentText);
    m_title->setStyleSheet(m_danger ? QStringLiteral("color: %1;").arg(colors.error.name())
                                    : QString());
    m_icon->setBackground(tint, kIconSquare, 12);
    m_chevron->setColor(colors.textMuted);
    update();
}

void SettingsTile::paintEvent(QPaintEvent*) {
    const bool focused = KeyboardFocus::has(this);
    if (!underMouse() && !m_pressed && !focused) {
        return;
    }
    const ThemeColors& colors = AppTheme::colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = colors.onSurface;
    fill.setAlphaF(m_pressed ? 0.1 : 0.05);
    painter.setPen(focused ? QPen(colors.primary, 2) : Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kRadius, kRadius);
}

void SettingsTile::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
    }
}

void SettingsTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_pressed) {
        return;
    }
    m_pressed = false;
    update();
    if (rect().contains(event->position().toPoint())) {
        Q_EMIT clicked();
    }
}

void SettingsTile::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (!event->isAutoRepeat()) {
                Q_EMIT clicked();
            }
            event->accept();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void SettingsTile::enterEvent(QEnterEvent* event) {
    update();
    QWidget::enterEvent(event);
}

void SettingsTile::leaveEvent(QEvent* event) {
    update();
    QWidget::leaveEvent(event);
}
