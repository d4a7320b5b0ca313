#include "core/widgets/app_bar.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

#include "core/theme/app_theme.h"
#include "core/widgets/icon_button.h"

namespace {
constexpr int kEdge = 4;          // space between the bar's edges and its buttons
constexpr int kTitleMargin = 16;  // least space between the title and the side buttons
}  // namespace

AppBar::AppBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("appBar"));
    setFixedHeight(AppTheme::kAppBarHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("appBarTitle"));
    m_titleLabel->setProperty("role", QStringLiteral("title"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->installEventFilter(this);

    m_back = new IconButton(MaterialIcon::arrowBack, this);
    m_back->setObjectName(QStringLiteral("appBarBack"));
    m_back->hide();
    connect(m_back, &QToolButton::clicked, this, &AppBar::backRequested);
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, [this] { update(); });
}

void AppBar::setTitle(const QString& title) {
    m_title = title;
    layoutChildren();
}

void AppBar::setTitleWidget(QWidget* widget) {
    if (widget == m_titleWidget) {
        return;
    }
    delete m_titleWidget;
    m_titleWidget = widget;
    if (widget) {
        widget->setParent(this);
        widget->show();
    }
    m_titleLabel->setVisible(!widget);
    layoutChildren();
}

void AppBar::setBackVisible(bool visible) {
    m_back->setVisible(visible);
    layoutChildren();
}

bool AppBar::isBackVisible() const {
    return !m_back->isHidden();
}

void AppBar::setBackToolTip(const QString& toolTip) {
    m_back->setToolTip(toolTip);
}

QToolButton* AppBar::backButton() const {
    return m_back;
}

void AppBar::setTrailingWidget(QWidget* widget) {
    if (m_trailing == widget) {
        return;
    }
    delete m_trailing;
    m_trailing = widget;
    if (widget != nullptr) {
        widget->setParent(this);
        widget->installEventFilter(this);
        widget->show();
    }
    layoutChildren();
}

QToolButton* AppBar::addAction(MaterialIcon icon, const QString& toolTip) {
    auto* button = new IconButton(icon, this);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    button->show();
    m_actions.append(button);
    layoutChildren();
    return button;
}

void AppBar::clearActions() {
    // An action's own click may lead here (a search toggle swaps the actions): hide now, delete
    // once that click has returned.
    for (IconButton* button : m_actions) {
        button->hide();
        button->deleteLater();
    }
    m_actions.clear();
    layoutChildren();
}

QList<QToolButton*> AppBar::actions() const {
    QList<QToolButton*> result;
    for (IconButton* button : m_actions) {
        result.append(button);
    }
    return result;
}

QSize AppBar::sizeHint() const {
    return {360, AppTheme::kAppBarHeight};
}

QSize AppBar::minimumSizeHint() const {
    return {0, AppTheme::kAppBarHeight};
}

void AppBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), AppTheme::colors().page);
}

void AppBar::resizeEvent(QResizeEvent*) {
    layoutChildren();
}

bool AppBar::eventFilter(QObject* watched, QEvent* event) {
    // The title's font comes from the style sheet: elide again once it is known or changes.
    if (watched == m_titleLabel && event->type() == QEvent::FontChange) {
        layoutChildren();
    }
    if (watched == m_trailing && event->type() == QEvent::LayoutRequest) {
        layoutChildren();
    }
    return QWidget::eventFilter(watched, event);
}

void AppBar::setTitleWidgetFill(bool fill) {
    if (m_titleFill != fill) {
        m_titleFill = fill;
        layoutChildren();
    }
}

void AppBar::layoutChildren() {
    const int h = height();
    const int side = IconButton::kSide;
    const int top = (h - side) / 2;
    int left = kEdge;
    if (!m_back->isHidden()) {
        m_back->setGeometry(left, top, side, side);
        left += side;
    }
    int right = width() - kEdge;
    if (m_trailing && !m_trailing->isHidden()) {
        const QSize hint = m_trailing->sizeHint();
        const int th = qMin(hint.height(), h);
        right -= hint.width();
        m_trailing->setGeometry(right, (h - th) / 2, hint.width(), th);
    }
    for (auto it = m_actions.crbegin(); it != m_actions.crend(); ++it) {
        right -= side;
        (*it)->setGeometry(right, top, side, side);
    }
    // Centred on the bar, so the title does not move when only one side has buttons.
    const int inset = qMax(left, width() - right) + kTitleMargin;
    const int available = qMax(0, width() - 2 * inset);
    if (m_titleWidget) {
        const QSize hint = m_titleWidget->sizeHint();
        const bool expands =
            m_titleWidget->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
        const int th = qMin(qMax(hint.height(), 0), h - 8);
        if (m_titleFill) {
            const int x = left + kTitleMargin;
            m_titleWidget->setGeometry(x, (h - th) / 2, qMax(0, right - kTitleMargin - x), th);
        } else {
            const int w = expands ? available : qMin(hint.width(), available);
            m_titleWidget->setGeometry((width() - w) / 2, (h - th) / 2, w, th);
        }
    }
    const QString elided =
        m_titleLabel->fontMetrics().elidedText(m_title, Qt::ElideRight, available);
    m_titleLabel->setText(elided);
    m_titleLabel->setToolTip(elided == m_title ? QString() : m_title);
    m_titleLabel->setGeometry(inset, 0, available, h);
}
