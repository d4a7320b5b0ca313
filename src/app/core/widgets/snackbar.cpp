#include "core/widgets/snackbar.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include "core/theme/app_theme.h"
#include "core/widgets/icon_view.h"

namespace {
constexpr int kRadius = 12;
constexpr int kShadow = 8;        // room around the card for its shadow
constexpr int kWindowMargin = 8;  // plus the shadow room: 16 px from the window edges
constexpr int kFadeMs = 150;
constexpr int kIconSize = 24;
constexpr int kGap = 12;

MaterialIcon iconOf(Snackbar::Kind kind) {
    switch (kind) {
        case Snackbar::Kind::success:
            return MaterialIcon::checkCircle;
        case Snackbar::Kind::error:
            return MaterialIcon::error;
        case Snackbar::Kind::info:
            break;
    }
    return MaterialIcon::info;
}

QColor iconColorOf(Snackbar::Kind kind, const ThemeColors& colors) {
    switch (kind) {
        case Snackbar::Kind::success:
            return colors.success;
        case Snackbar::Kind::error:
            return colors.error;
        case Snackbar::Kind::info:
            break;
    }
    return colors.accentText;
}

// The highest top edge among the window's visible bottom bars and floating buttons in view, or
// the window's bottom: the card goes above them, as a floating button must stay reachable.
int bottomLimit(QWidget* window) {
    int limit = window->height();
    for (QWidget* child : window->findChildren<QWidget*>()) {
        const QString role = child->property("role").toString();
        if ((role != QLatin1String("bottomBar") && role != QLatin1String("floatingButton")) ||
            !child->isVisible()) {
            continue;
        }
        const QRect inWindow(child->mapTo(window, QPoint(0, 0)), child->size());
        if (inWindow.intersects(window->rect())) {
            limit = qMin(limit, inWindow.top());
        }
    }
    return limit;
}

const char* const kKeepClearProperty = "keepClearOfMessages";

// The visible sheet panels and dialog cards of the window, in window coordinates.
QList<QRect> keepClearAreas(QWidget* window) {
    QList<QRect> areas;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->property(kKeepClearProperty).toBool() && child->isVisible()) {
            const QRect inWindow(child->mapTo(window, QPoint(0, 0)), child->size());
            if (inWindow.intersects(window->rect())) {
                areas.append(inWindow);
            }
        }
    }
    return areas;
}

}  // namespace

Snackbar::Snackbar(QWidget* window, Kind kind, const QString& message)
    : QWidget(window), m_window(window), m_kind(kind) {
    setObjectName(QStringLiteral("snackbar"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);

    m_icon = new IconView(iconOf(kind), kIconSize, this);
    m_icon->setObjectName(QStringLiteral("snackbarIcon"));
    m_message = new QLabel(message, this);
    m_message->setObjectName(QStringLiteral("snackbarMessage"));
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    QFont font = m_message->font();
    font.setPixelSize(14);
    font.setWeight(QFont::Medium);
    m_message->setFont(font);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kShadow + 16, kShadow + 14, kShadow + 16, kShadow + 14);
    layout->setSpacing(kGap);
    layout->addWidget(m_icon, 0, Qt::AlignVCenter);
    layout->addWidget(m_message, 1);

    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &Snackbar::dismiss);
    m_effect = new QGraphicsOpacityEffect(this);
    m_effect->setOpacity(0.0);
    setGraphicsEffect(m_effect);
    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(kFadeMs);
    connect(m_fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { m_effect->setOpacity(value.toReal()); });
    connect(m_fade, &QVariantAnimation::finished, this, [this] {
        if (m_dismissing) {
            discard();
        } else {
            // Fully shown: paint directly instead of through the effect's off-screen buffer.
            m_effect->setEnabled(false);
        }
    });
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &Snackbar::restyle);
    window->installEventFilter(this);
    restyle();
}

QString Snackbar::message() const {
    return m_message->text();
}

void Snackbar::start(int durationMs) {
    reposition();
    show();
    raise();
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_fade->start();
    m_timer.start(durationMs);
}

void Snackbar::dismiss() {
    if (m_dismissing) {
        return;
    }
    m_dismissing = true;
    m_timer.stop();
    const qreal from = m_effect->isEnabled() ? m_effect->opacity() : 1.0;
    m_fade->stop();
    m_effect->setOpacity(from);
    m_effect->setEnabled(true);
    m_fade->setStartValue(from);
    m_fade->setEndValue(0.0);
    m_fade->start();
}

void Snackbar::discard() {
    m_dismissing = true;
    m_timer.stop();
    hide();
    deleteLater();
}

void Snackbar::restyle() {
    const ThemeColors& colors = AppTheme::colors();
    m_icon->setColor(iconColorOf(m_kind, colors));
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText, colors.snackbarText);
    m_message->setPalette(palette);
    update();
}

void Snackbar::relayoutIn(QWidget* window) {
    if (window == nullptr) {
        return;
    }
    for (Snackbar* bar : window->findChildren<Snackbar*>(Qt::FindDirectChildrenOnly)) {
        bar->reposition();
    }
}

void Snackbar::keepClearOf(QWidget* area) {
    if (area) {
        area->setProperty(kKeepClearProperty, true);
    }
}

bool Snackbar::passesClicksThrough() const {
    return testAttribute(Qt::WA_TransparentForMouseEvents);
}

void Snackbar::reposition() {
    if (!m_window) {
        return;
    }
    const int width = m_window->width() - 2 * kWindowMargin;
    const int height =
        layout()->hasHeightForWidth() ? layout()->heightForWidth(width) : sizeHint().height();
    const int bottom = bottomLimit(m_window) - kWindowMargin;
    const QRect atBottom(kWindowMargin, bottom - height, width, height);
    // The card (inside the shadow room) moves up past every sheet or dialog it would cover.
    const QList<QRect> areas = keepClearAreas(m_window);
    QRect place = atBottom;
    for (bool moved = true; moved;) {
        moved = false;
        const QRect card = place.adjusted(kShadow, kShadow, -kShadow, -kShadow);
        for (const QRect& area : areas) {
            if (card.intersects(area)) {
                place.moveBottom(area.top() - 1 + kShadow - kWindowMargin);
                moved = true;
            }
        }
    }
    const bool fits = place.top() + kShadow >= 0;
    setGeometry(fits ? place : atBottom);
    setAttribute(Qt::WA_TransparentForMouseEvents, !fits);
    raise();
}

void Snackbar::paintEvent(QPaintEvent*) {
    const ThemeColors& colors = AppTheme::colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, -kShadow);
    // A soft shadow: widening rounded outlines, fainter outwards, dropped by two pixels.
    painter.setPen(Qt::NoPen);
    for (int i = kShadow; i >= 1; --i) {
        QColor shade = colors.shadow;
        shade.setAlphaF(shade.alphaF() * (1.0 - qreal(i) / (kShadow + 1)) * 0.35);
        painter.setBrush(shade);
        const QRectF ring = card.adjusted(-i, -i + 2, i, i + 2);
        painter.drawRoundedRect(ring, kRadius + i, kRadius + i);
    }
    painter.setBrush(colors.card);
    painter.setPen(QPen(colors.outline, 1));
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

void Snackbar::mousePressEvent(QMouseEvent*) {
    dismiss();
}

bool Snackbar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Resize) {
        reposition();
    }
    return QWidget::eventFilter(watched, event);
}
