#include "core/widgets/bottom_sheet.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "core/theme/app_theme.h"
#include "core/widgets/overlay_focus.h"
#include "core/widgets/snackbar.h"

namespace {
constexpr int kRadius = 20;
constexpr QSize kHandleSize{32, 4};
// A drag further than this share of the panel's height closes the sheet on release.
constexpr qreal kDragCloseRatio = 0.3;
}  // namespace

BottomSheet* BottomSheet::show(QWidget* context, QWidget* content) {
    if (!context || !content) {
        delete content;
        return nullptr;
    }
    auto* sheet = new BottomSheet(context->window(), content);
    sheet->open();
    return sheet;
}

BottomSheet* BottomSheet::containing(const QWidget* widget) {
    for (QObject* o = widget ? widget->parent() : nullptr; o; o = o->parent()) {
        if (auto* sheet = qobject_cast<BottomSheet*>(o)) {
            return sheet;
        }
    }
    return nullptr;
}

BottomSheet::BottomSheet(QWidget* window, QWidget* content)
    : QWidget(window), m_window(window), m_content(content) {
    setObjectName(QStringLiteral("bottomSheet"));
    setFocusPolicy(Qt::StrongFocus);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("bottomSheetPanel"));
    Snackbar::keepClearOf(m_panel);
    auto* layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, kBottomPadding);
    layout->setSpacing(0);

    m_handle = new QWidget(m_panel);
    m_handle->setObjectName(QStringLiteral("bottomSheetHandle"));
    m_handle->setFixedHeight(kHandleAreaHeight);
    m_handle->setCursor(Qt::OpenHandCursor);
    m_handle->installEventFilter(this);
    layout->addWidget(m_handle);

    m_scroll = new QScrollArea(m_panel);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);
    m_scroll->setWidget(content);
    // setWidget() turns the fill on; the panel's colour is painted behind the content.
    content->setAutoFillBackground(false);
    content->installEventFilter(this);
    layout->addWidget(m_scroll);

    m_slide = new QVariantAnimation(this);
    m_slide->setDuration(kSlideMs);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toReal();
        layoutPanel();
    });
    connect(m_slide, &QVariantAnimation::finished, this, [this] {
        if (m_closing) {
            finishClose();
        }
    });
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, [this] { update(); });
    window->installEventFilter(this);
}

void BottomSheet::open() {
    m_previousFocus = QApplication::focusWidget();
    setGeometry(m_window->rect());
    layoutPanel();
    QWidget::show();
    raise();
    if (QWidget* first = OverlayFocus::first(m_content)) {
        first->setFocus(Qt::PopupFocusReason);
    } else {
        setFocus(Qt::PopupFocusReason);
    }
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    animateTo(1.0);
}

void BottomSheet::animateTo(qreal progress) {
    m_slide->stop();
    m_slide->setStartValue(m_progress);
    m_slide->setEndValue(progress);
    // Shorter when it has less distance to go, as after a drag.
    m_slide->setDuration(qMax(1, qRound(kSlideMs * qAbs(progress - m_progress))));
    m_slide->start();
}

void BottomSheet::closeEvent(QCloseEvent* event) {
    if (m_finished) {
        event->accept();
        return;
    }
    // close() slides the sheet down first; finishClose() ends it.
    event->ignore();
    if (!m_closing) {
        m_closing = true;
        m_slide->setEasingCurve(QEasingCurve::InCubic);
        animateTo(0.0);
    }
}

void BottomSheet::finishClose() {
    if (m_finished) {
        return;
    }
    m_finished = true;
    hide();
    Snackbar::relayoutIn(m_window);
    if (m_previousFocus) {
        m_previousFocus->setFocus(Qt::PopupFocusReason);
    }
    Q_EMIT closed();
    deleteLater();
}

int BottomSheet::panelHeight() const {
    const int width = qMin(kMaxWidth, this->width());
    const int hinted = m_content->hasHeightForWidth() ? m_content->heightForWidth(width)
                                                      : m_content->sizeHint().height();
    // A content with a fixed or bounded height gets that height, whatever its hint says.
    const int contentHeight = qBound(m_content->minimumHeight(), hinted, m_content->maximumHeight());
    const int wanted = kHandleAreaHeight + qMax(0, contentHeight) + kBottomPadding;
    return qMin(wanted, qRound(height() * kMaxHeightRatio));
}

void BottomSheet::layoutPanel() {
    const int width = qMin(kMaxWidth, this->width());
    const int h = panelHeight();
    const int y = height() - qRound(h * m_progress);
    m_panel->setGeometry((this->width() - width) / 2, y, width, h);
    update();
    // A message shown meanwhile moves with the panel's top.
    Snackbar::relayoutIn(m_window);
}

void BottomSheet::paintEvent(QPaintEvent*) {
    const ThemeColors& colors = AppTheme::colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor scrim = colors.scrim;
    scrim.setAlphaF(scrim.alphaF() * qBound(0.0, m_progress, 1.0));
    painter.fillRect(rect(), scrim);

    // Rounded on top only: the bottom corners extend past the panel and are clipped.
    const QRectF panel = m_panel->geometry();
    QPainterPath shape;
    shape.addRoundedRect(panel.adjusted(0, 0, 0, kRadius), kRadius, kRadius);
    painter.setClipRect(panel);
    painter.fillPath(shape, colors.card);
    painter.setClipping(false);

    QRectF pill(QPointF(0, 0), QSizeF(kHandleSize));
    pill.moveCenter(QPointF(panel.center().x(), panel.top() + kHandleAreaHeight / 2.0));
    QColor handle = colors.onSurface;
    handle.setAlphaF(0.3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(handle);
    painter.drawRoundedRect(pill, 2, 2);
}

void BottomSheet::mousePressEvent(QMouseEvent* event) {
    // Presses on the panel's own background reach here too: only the scrim closes.
    if (!m_panel->geometry().contains(event->position().toPoint())) {
        close();
    }
    event->accept();
}

void BottomSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool BottomSheet::focusNextPrevChild(bool next) {
    return OverlayFocus::move(this, next);
}

bool BottomSheet::handleDrag(QEvent* event) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const int y = qRound(mouse->scenePosition().y());
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton && !m_closing) {
                m_slide->stop();
                m_dragStartY = y;
                m_dragStartProgress = m_progress;
                m_handle->setCursor(Qt::ClosedHandCursor);
            }
            return true;
        case QEvent::MouseMove:
            if (m_dragStartY >= 0) {
                const qreal drop = qMax(0, y - m_dragStartY);
                m_progress = qBound(0.0, m_dragStartProgress - drop / qMax(1, panelHeight()), 1.0);
                layoutPanel();
            }
            return true;
        case QEvent::MouseButtonRelease:
            if (m_dragStartY >= 0) {
                m_dragStartY = -1;
                m_handle->setCursor(Qt::OpenHandCursor);
                if (m_progress < 1.0 - kDragCloseRatio) {
                    close();
                } else {
                    m_slide->setEasingCurve(QEasingCurve::OutCubic);
                    animateTo(1.0);
                }
            }
            return true;
        default:
            return false;
    }
}

bool BottomSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Resize) {
        setGeometry(m_window->rect());
        layoutPanel();
    } else if (watched == m_content && event->type() == QEvent::LayoutRequest) {
        // The content grew or shrank: follow its new height.
        layoutPanel();
    } else if (watched == m_handle) {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
            type == QEvent::MouseButtonRelease) {
            return handleDrag(event);
        }
    }
    return QWidget::eventFilter(watched, event);
}
