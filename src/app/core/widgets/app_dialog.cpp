#include "core/widgets/app_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

#include "core/theme/app_theme.h"
#include "core/widgets/button_spinner.h"
#include "core/widgets/icon_view.h"
#include "core/widgets/keyboard_focus.h"
#include "core/widgets/overlay_focus.h"
#include "core/widgets/snackbar.h"
#include "core/widgets/snackbar_service.h"

namespace {
constexpr int kRadius = AppTheme::kCardRadius;
constexpr int kPadding = 24;
constexpr int kWindowMargin = 24;  // least space between the card and the window's edges
constexpr int kIconSquare = 40;
constexpr int kShadow = 10;

bool isAcceptRole(QDialogButtonBox::ButtonRole role) {
    return role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::YesRole ||
           role == QDialogButtonBox::DestructiveRole;
}

bool isRejectRole(QDialogButtonBox::ButtonRole role) {
    return role == QDialogButtonBox::RejectRole || role == QDialogButtonBox::NoRole;
}

// The first text input of the body, which a dialog that asks for text focuses at once.
QWidget* firstTextInput(QWidget* root) {
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
             qobject_cast<QPlainTextEdit*>(w)) &&
            w->isEnabled() && w->isVisibleTo(root)) {
            return w;
        }
    }
    return nullptr;
}

}  // namespace

AppDialog::AppDialog(QWidget* parent)
    : QDialog(parent ? parent->window() : nullptr), m_host(parent ? parent->window() : nullptr) {
    setObjectName(QStringLiteral("appDialog"));
    if (m_host) {
        // A child of the window: drawn over the window's content, which the scrim covers.
        setWindowFlags(Qt::Widget);
        setGeometry(m_host->rect());
        m_host->installEventFilter(this);
    }

    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("dialogCard"));
    Snackbar::keepClearOf(m_card);
    m_card->installEventFilter(this);
    auto* cardLayout = new QVBoxLayout(m_card);
    cardLayout->setContentsMargins(kPadding, kPadding, kPadding, 20);
    cardLayout->setSpacing(16);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    m_icon = new IconView(MaterialIcon::info, 24, m_card);
    m_icon->hide();
    m_title = new QLabel(m_card);
    m_title->setObjectName(QStringLiteral("dialogTitle"));
    m_title->setProperty("role", QStringLiteral("title"));
    m_title->setWordWrap(true);
    m_title->hide();
    titleRow->addWidget(m_icon);
    titleRow->addWidget(m_title, 1);
    cardLayout->addLayout(titleRow);

    m_body = new QVBoxLayout;
    m_body->setSpacing(12);
    cardLayout->addLayout(m_body);

    m_buttonRow = new QHBoxLayout;
    m_buttonRow->setSpacing(8);
    m_buttonRow->addStretch();
    cardLayout->addSpacing(4);
    cardLayout->addLayout(m_buttonRow);

    if (!m_host) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_card);
    }
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &AppDialog::restyle);
    restyle();
}

void AppDialog::setTitle(MaterialIcon icon, const QString& title) {
    setTitle(title);
    m_icon->setIcon(icon);
    m_icon->show();
}

void AppDialog::setTitle(const QString& title) {
    m_icon->hide();
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
    setWindowTitle(title);
}

void AppDialog::setDanger(bool danger) {
    m_danger = danger;
    restyle();
}

QLabel* AppDialog::addMessage(const QString& text) {
    auto* label = new QLabel(text, m_card);
    label->setObjectName(QStringLiteral("dialogMessage"));
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    m_body->addWidget(label);
    return label;
}

QPushButton* AppDialog::addButton(const QString& text, QDialogButtonBox::ButtonRole role,
                                  bool closes) {
    auto* button = new QPushButton(text, m_card);
    button->setCursor(Qt::PointingHandCursor);
    KeyboardFocus::track(button);
    const bool filled = isAcceptRole(role);
    if (role == QDialogButtonBox::DestructiveRole) {
        button->setProperty("variant", QStringLiteral("danger"));
    } else if (!filled) {
        button->setProperty("variant", QStringLiteral("text"));
    }
    // Qt moves the default role to a focused auto-default button and, for a dialog drawn inside
    // another window, never gives it back (it looks for the dialog at window()). Enter is
    // handled here instead, so no button is auto-default.
    button->setAutoDefault(false);
    if (filled && !m_default) {
        m_default = button;
        button->setDefault(true);
    }
    if (isRejectRole(role) && !m_cancel) {
        m_cancel = button;
    }
    m_destructive = m_destructive || role == QDialogButtonBox::DestructiveRole;
    if (closes && isAcceptRole(role)) {
        connect(button, &QPushButton::clicked, this, &QDialog::accept);
    } else if (closes && isRejectRole(role)) {
        connect(button, &QPushButton::clicked, this, &QDialog::reject);
    }
    m_buttonRow->addWidget(button);
    m_buttons.append(button);
    return button;
}

bool AppDialog::confirm(QWidget* parent, const QString& title, const QString& message,
                        const QString& confirmLabel, const QString& cancelLabel, bool danger) {
    AppDialog dialog(parent);
    dialog.setTitle(title);
    dialog.setDanger(danger);
    dialog.addMessage(message);
    dialog.addButton(cancelLabel, QDialogButtonBox::RejectRole);
    dialog.addButton(confirmLabel,
                     danger ? QDialogButtonBox::DestructiveRole : QDialogButtonBox::AcceptRole);
    return dialog.exec() == QDialog::Accepted;
}

bool AppDialog::confirm(QWidget* parent, MaterialIcon icon, const QString& title,
                        const QString& message, const QString& confirmLabel,
                        const QString& cancelLabel, bool danger) {
    AppDialog dialog(parent);
    dialog.setTitle(icon, title);
    dialog.setDanger(danger);
    dialog.addMessage(message);
    dialog.addButton(cancelLabel, QDialogButtonBox::RejectRole);
    dialog.addButton(confirmLabel,
                     danger ? QDialogButtonBox::DestructiveRole : QDialogButtonBox::AcceptRole);
    return dialog.exec() == QDialog::Accepted;
}

void AppDialog::runToEnd(QPushButton* button, const QColor& spinnerColor,
                         std::function<QCoro::Task<void>()> operation, const QString& successMessage,
                         std::function<void(const QString& failure)> failed) {
    if (m_busy) {
        return;
    }
    setBusy(true, button, spinnerColor);
    [[maybe_unused]] auto task = runOperation(std::move(operation), successMessage, std::move(failed));
}

QCoro::Task<void> AppDialog::runOperation(std::function<QCoro::Task<void>()> operation,
                                          QString successMessage,
                                          std::function<void(const QString&)> failed) {
    // The dialog may be gone when the operation ends: from here on only the parameters, locals
    // and the guarded pointers are used.
    QPointer<AppDialog> self(this);
    QPointer<QWidget> window = parentWidget();
    QString failure;
    try {
        co_await operation();
        if (self && self->isVisible()) {
            SnackbarService::showSuccess(window, successMessage);
            self->setBusy(false);
            self->accept();
        }
        co_return;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure.clear();
    }
    if (self) {
        self->setBusy(false);
    }
    if (failed) {
        failed(failure);
    }
}

void AppDialog::setBusy(bool busy, QPushButton* button, const QColor& spinnerColor) {
    m_busy = busy;
    if (busy) {
        m_disabledWhileBusy.clear();
        for (QPushButton* each : std::as_const(m_buttons)) {
            if (each->isEnabled()) {
                m_disabledWhileBusy.append(each);
                each->setEnabled(false);
            }
        }
        if (button != nullptr) {
            m_spinner = new ButtonSpinner(button);
            m_spinner->start(spinnerColor);
        }
        return;
    }
    for (const QPointer<QPushButton>& each : std::as_const(m_disabledWhileBusy)) {
        if (each) each->setEnabled(true);
    }
    m_disabledWhileBusy.clear();
    if (m_spinner) {
        m_spinner->stop();
        m_spinner->deleteLater();
    }
}

void AppDialog::reject() {
    if (m_busy) {
        return;
    }
    QDialog::reject();
}

void AppDialog::restyle() {
    const ThemeColors& colors = AppTheme::colors();
    const QColor accent = m_danger ? colors.error : colors.primary;
    QColor tint = accent;
    tint.setAlphaF(m_danger ? 0.12 : 0.18);
    m_icon->setColor(m_danger ? colors.error : colors.accentText);
    m_icon->setBackground(tint, kIconSquare, 12);
    update();
}

void AppDialog::layoutCard() {
    if (!isOverlay()) {
        return;
    }
    const int maxWidth = qMax(0, qMin(kMaxWidth, width() - 2 * kWindowMargin));
    const int w = qBound(qMin(kMinWidth, maxWidth), m_card->sizeHint().width(), maxWidth);
    QLayout* layout = m_card->layout();
    const int wanted =
        layout->hasHeightForWidth() ? layout->totalHeightForWidth(w) : m_card->sizeHint().height();
    const int h = qMin(wanted, height() - 2 * kWindowMargin);
    m_card->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
    update();
    Snackbar::relayoutIn(m_host);
}

void AppDialog::paintEvent(QPaintEvent*) {
    const ThemeColors& colors = AppTheme::colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isOverlay()) {
        painter.fillRect(rect(), colors.card);
        return;
    }
    painter.fillRect(rect(), colors.scrim);
    const QRectF card = QRectF(m_card->geometry());
    painter.setPen(Qt::NoPen);
    for (int i = kShadow; i >= 1; --i) {
        QColor shade = colors.shadow;
        shade.setAlphaF(shade.alphaF() * (1.0 - qreal(i) / (kShadow + 1)) * 0.4);
        painter.setBrush(shade);
        painter.drawRoundedRect(card.adjusted(-i, -i + 4, i, i + 4), kRadius + i, kRadius + i);
    }
    painter.setBrush(colors.card);
    painter.setPen(QPen(colors.outline, 1));
    painter.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

void AppDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (isOverlay()) {
        setGeometry(m_host->rect());
        layoutCard();
        raise();
    }
    if (!m_previousFocus) {
        m_previousFocus = QApplication::focusWidget();
    }
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus)) {
        QWidget* target = firstTextInput(m_card);
        Qt::FocusReason reason = Qt::PopupFocusReason;
        if (!target && m_destructive && m_cancel && m_cancel->isEnabled()) {
            // A destructive question starts on Cancel, drawn with its focus ring so it is
            // plain where Enter goes.
            target = m_cancel;
            reason = Qt::TabFocusReason;
        }
        if (!target) {
            target = m_default ? m_default.data() : OverlayFocus::first(m_card);
        }
        if (target) {
            target->setFocus(reason);
        } else {
            setFocus(Qt::PopupFocusReason);
        }
    }
}

void AppDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (isOverlay()) {
        Snackbar::relayoutIn(m_host);
    }
    if (isOverlay() && m_previousFocus && !isAncestorOf(m_previousFocus)) {
        m_previousFocus->setFocus(Qt::PopupFocusReason);
    }
    m_previousFocus = nullptr;
}

void AppDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layoutCard();
}

void AppDialog::mousePressEvent(QMouseEvent* event) {
    if (isOverlay() && !m_card->geometry().contains(event->position().toPoint()) &&
        m_dismissOnScrim) {
        reject();
    }
    // Never let a press through to the window under the scrim.
    event->accept();
}

void AppDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = event->modifiers() == Qt::NoModifier ||
                       event->modifiers() == Qt::KeypadModifier;
    if (!enter || !plain) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Reached when the focused widget left Enter alone: a focused button of this dialog
    // answers for itself, anything else (a text field) means the default button.
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    QPushButton* target = focused && isAncestorOf(focused) ? focused : m_default.data();
    if (target && target->isVisible() && target->isEnabled()) {
        target->click();
    }
    event->accept();
}

bool AppDialog::focusNextPrevChild(bool next) {
    return isOverlay() ? OverlayFocus::move(this, next) : QDialog::focusNextPrevChild(next);
}

bool AppDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_host && event->type() == QEvent::Resize) {
        setGeometry(m_host->rect());
    } else if (watched == m_card && event->type() == QEvent::LayoutRequest) {
        layoutCard();
    }
    return QDialog::eventFilter(watched, event);
}
