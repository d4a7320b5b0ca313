#include "features/reader/selection/pdf_compact_selection_toolbar.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QToolButton>

#include <qcoro/qcorotask.h>

#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/widgets/snackbar_service.h"
#include "features/reader/selection/pdf_text_selection.h"
#include "l10n/app_localizations.h"

namespace {

constexpr int kMargin = 12;
constexpr int kAnchorLeft = 75;
constexpr int kAnchorAbove = 48;
constexpr int kRightReserve = 160;
constexpr int kBottomReserve = 80;
constexpr int kIconSize = 16;
constexpr int kLabelPixelSize = 12;
constexpr int kSeparatorHeight = 20;

}  // namespace

QPoint PdfCompactSelectionToolbar::position(QPoint anchor, QSize windowSize) {
    if (windowSize.isEmpty()) {
        windowSize = kFallbackWindowSize;
    }
    const int left =
        std::max(kMargin, std::min(anchor.x() - kAnchorLeft, windowSize.width() - kRightReserve));
    const int top = std::max(
        kMargin, std::min(anchor.y() - kAnchorAbove, windowSize.height() - kBottomReserve));
    return {left, top};
}

bool PdfCompactSelectionToolbar::copyPossible(const PdfTextSelection& selection) {
    return selection.copyAllowed() && selection.hasSelection();
}

bool PdfCompactSelectionToolbar::selectAllPossible(const PdfTextSelection& selection) {
    return !selection.isAllSelected();
}

PdfCompactSelectionToolbar* PdfCompactSelectionToolbar::show(QWidget* context,
                                                             PdfTextSelection* selection,
                                                             QPoint anchor, AddToNote addToNote) {
    if (context == nullptr || selection == nullptr ||
        (!copyPossible(*selection) && !selectAllPossible(*selection))) {
        return nullptr;
    }
    auto* bar =
        new PdfCompactSelectionToolbar(context->window(), selection, anchor, std::move(addToNote));
    bar->QWidget::show();
    bar->raise();
    return bar;
}

PdfCompactSelectionToolbar::PdfCompactSelectionToolbar(QWidget* window, PdfTextSelection* selection,
                                                       QPoint anchor, AddToNote addToNote)
    : QFrame(window),
      m_selection(selection),
      m_anchor(anchor),
      m_addToNoteAction(std::move(addToNote)) {
    setObjectName(QStringLiteral("pdfSelectionToolbar"));
    setAttribute(Qt::WA_StyledBackground);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(4, 3, 4, 3);
    m_layout->setSpacing(2);
    m_addToNote = addButton();
    m_addToNote->setObjectName(QStringLiteral("selectionAddToNote"));
    m_firstSeparator = addSeparator();
    m_copy = addButton();
    m_copy->setObjectName(QStringLiteral("selectionCopy"));
    m_secondSeparator = addSeparator();
    m_selectAll = addButton();
    m_selectAll->setObjectName(QStringLiteral("selectionSelectAll"));

    connect(m_addToNote, &QToolButton::clicked, this, &PdfCompactSelectionToolbar::addToNote);
    connect(m_copy, &QToolButton::clicked, this, [this] {
        QWidget* window = parentWidget();
        if (m_selection) {
            m_selection->copy();
        }
        dismiss();
        SnackbarService::showInfo(window, AppLocalizations::of().copiedToClipboard());
    });
    connect(m_selectAll, &QToolButton::clicked, this, [this] {
        if (m_selection) {
            m_selection->selectAll();  // changed() rebuilds
        }
    });
    connect(selection, &PdfTextSelection::changed, this, [this] {
        if (m_selection && m_selection->hasSelection()) {
            rebuild();
        } else {
            dismiss();
        }
    });
    connect(selection, &QObject::destroyed, this, &PdfCompactSelectionToolbar::dismiss);
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this,
            &PdfCompactSelectionToolbar::restyle);
    qApp->installEventFilter(this);

    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 4);
    setGraphicsEffect(shadow);
    restyle();
    retranslate();
    rebuild();
}

QToolButton* PdfCompactSelectionToolbar::addButton() {
    auto* button = new QToolButton(this);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(kIconSize, kIconSize));
    button->setCursor(Qt::PointingHandCursor);
    m_layout->addWidget(button);
    return button;
}

QFrame* PdfCompactSelectionToolbar::addSeparator() {
    auto* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("selectionToolbarSeparator"));
    separator->setFixedSize(1, kSeparatorHeight);
    m_layout->addWidget(separator, 0, Qt::AlignVCenter);
    return separator;
}

void PdfCompactSelectionToolbar::rebuild() {
    if (m_dismissed) {
        return;
    }
    const bool copy = m_selection && copyPossible(*m_selection);
    const bool selectAll = m_selection && selectAllPossible(*m_selection);
    if (!copy && !selectAll) {
        dismiss();
        return;
    }
    m_addToNote->setVisible(copy);
    m_firstSeparator->setVisible(copy);
    m_copy->setVisible(copy);
    m_secondSeparator->setVisible(copy && selectAll);
    m_selectAll->setVisible(selectAll);
    place();
}

void PdfCompactSelectionToolbar::place() {
    QWidget* window = parentWidget();
    adjustSize();
    const QSize windowSize = window != nullptr ? window->size() : QSize();
    QPoint at = position(m_anchor, windowSize);
    // The bar is wider than the space the formula keeps free at the right: keep it whole.
    if (!windowSize.isEmpty()) {
        at.setX(std::max(kMargin, std::min(at.x(), windowSize.width() - width() - kMargin)));
    }
    move(at);
}

void PdfCompactSelectionToolbar::restyle() {
    const ThemeColors& colors = AppTheme::colors();
    const bool dark = AppTheme::current() == AppTheme::Brightness::dark;
    QColor hover = colors.primary;
    hover.setAlphaF(0.15);
    setStyleSheet(
        QStringLiteral(
            "#pdfSelectionToolbar { background: %1; border: 1px solid %2; border-radius: 12px; }"
            "#pdfSelectionToolbar QToolButton { background: transparent; border: none;"
            " border-radius: 8px; padding: 6px 8px; color: %3; font-size: %4px; }"
            "#pdfSelectionToolbar QToolButton:hover { background: %5; }"
            "#selectionToolbarSeparator { background: %2; border: none; }")
            .arg(AppTheme::css(dark ? colors.raisedSurface : colors.card),
                 AppTheme::css(colors.outline), AppTheme::css(colors.onSurface))
            .arg(kLabelPixelSize)
            .arg(AppTheme::css(hover)));
    if (auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(graphicsEffect())) {
        shadow->setColor(colors.shadow);
    }
    m_addToNote->setIcon(IconFont::icon(MaterialIcon::notes, colors.onSurface, kIconSize));
    m_copy->setIcon(IconFont::icon(MaterialIcon::contentCopy, colors.onSurface, kIconSize));
    m_selectAll->setIcon(IconFont::icon(MaterialIcon::selectAll, colors.onSurface, kIconSize));
}

void PdfCompactSelectionToolbar::retranslate() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_addToNote->setText(l10n.addToNote());
    m_copy->setText(l10n.copyAction());
    m_selectAll->setText(l10n.selectAllAction());
    if (!m_dismissed) {
        place();
    }
}

void PdfCompactSelectionToolbar::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

void PdfCompactSelectionToolbar::addToNote() {
    if (!m_selection) {
        dismiss();
        return;
    }
    QCoro::connect(m_selection->selectedText(), this, [this](const QString& text) {
        // A second click while the text was loading: the first answer already handed it over.
        if (m_dismissed) {
            return;
        }
        const AddToNote action = m_addToNoteAction;
        dismiss();
        if (!text.trimmed().isEmpty() && action) {
            action(text);
        }
    });
}

void PdfCompactSelectionToolbar::dismiss() {
    if (m_dismissed) {
        return;
    }
    m_dismissed = true;
    qApp->removeEventFilter(this);
    hide();
    Q_EMIT dismissed();
    deleteLater();
}

bool PdfCompactSelectionToolbar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget != this && !isAncestorOf(widget)) {
            dismiss();
        }
    }
    return QFrame::eventFilter(watched, event);
}
