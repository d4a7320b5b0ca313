#include "features/reader/presentation/widgets/pdf_reader_app_bar_actions.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QToolButton>

#include "core/bloc/app_state_holders.h"
#include "core/dependency_injection/service_registry.h"
#include "core/services/share_service.h"
#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/widgets/snackbar_service.h"
#include "features/bookmarks/presentation/cubit/bookmarks_cubit.h"
#include "features/pinned/presentation/cubit/pinned_documents_cubit.h"
#include "l10n/app_localizations.h"

namespace {

constexpr int kMenuIconSize = 32;

// The menu's entries show their icon in a tinted circle, larger than a menu's usual icon.
class MenuIconStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        return metric == PM_SmallIconSize ? kMenuIconSize : QProxyStyle::pixelMetric(metric, option, widget);
    }
};

QIcon circledIcon(MaterialIcon icon, const QColor& color) {
    QPixmap pixmap(kMenuIconSize * 2, kMenuIconSize * 2);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = color;
    tint.setAlphaF(0.12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawEllipse(QRectF(0, 0, kMenuIconSize, kMenuIconSize));
    IconFont::paint(&painter, QRectF(7, 7, kMenuIconSize - 14, kMenuIconSize - 14), icon, color);
    return QIcon(pixmap);
}

}  // namespace

PdfReaderAppBarActions::PdfReaderAppBarActions(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pdfReaderActions"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_counter = new QLabel(this);
    m_counter->setObjectName(QStringLiteral("matchCounter"));
    layout->addWidget(m_counter);
    m_previous = addButton("previousMatch");
    m_next = addButton("nextMatch");
    m_close = addButton("closeSearch");
    m_search = addButton("openSearch");
    m_bookmark = addButton("bookmarkToggle");
    m_menu = addButton("readerMenu");
    connect(m_previous, &QToolButton::clicked, this, &PdfReaderAppBarActions::previousMatchRequested);
    connect(m_next, &QToolButton::clicked, this, &PdfReaderAppBarActions::nextMatchRequested);
    connect(m_close, &QToolButton::clicked, this, &PdfReaderAppBarActions::closeSearchRequested);
    connect(m_search, &QToolButton::clicked, this, &PdfReaderAppBarActions::searchRequested);
    connect(m_bookmark, &QToolButton::clicked, this, &PdfReaderAppBarActions::toggleBookmark);
    connect(m_menu, &QToolButton::clicked, this, &PdfReaderAppBarActions::showMenu);
    m_bookmarks = AppStateHolders::of<BookmarksCubit>().listen([this](const auto&) { render(); });
    m_pinned = AppStateHolders::of<PinnedDocumentsCubit>().listen([this](const auto&) { render(); });
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &PdfReaderAppBarActions::render);
    render();
}

QToolButton* PdfReaderAppBarActions::addButton(const char* objectName) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setProperty("role", QStringLiteral("iconButton"));
    button->setAutoRaise(true);
    button->setIconSize(QSize(22, 22));
    button->setCursor(Qt::PointingHandCursor);
    layout()->addWidget(button);
    return button;
}

QToolButton* PdfReaderAppBarActions::button(const QString& objectName) const {
    return findChild<QToolButton*>(objectName);
}

void PdfReaderAppBarActions::setInputs(const Inputs& inputs) {
    m_inputs = inputs;
    render();
}

bool PdfReaderAppBarActions::isBookmarked() const {
    return AppStateHolders::of<BookmarksCubit>().state().isBookmarked(m_inputs.document.id);
}

bool PdfReaderAppBarActions::isPinned() const {
    return AppStateHolders::of<PinnedDocumentsCubit>().state().isPinned(m_inputs.document.id);
}

QString PdfReaderAppBarActions::matchCounterText() const { return m_counter->isVisible() ? m_counter->text() : QString(); }

void PdfReaderAppBarActions::render() {
    const AppLocalizations& l10n = AppLocalizations::of();
    const ThemeColors& colors = AppTheme::colors();
    const bool searching = m_inputs.isSearching;
    const bool blocked = m_inputs.hasLoadError || m_inputs.resolutionError || m_inputs.isResolving;
    const bool hasMatches = m_inputs.totalMatches > 0;

    if (searching && hasMatches) {
        m_counter->setText(l10n.searchMatchCount(m_inputs.currentMatchIndex + 1, m_inputs.totalMatches));
        m_counter->setProperty("role", QString());
    } else if (searching && !m_inputs.searchText.isEmpty()) {
        m_counter->setText(l10n.noMatchesFound());
        m_counter->setProperty("role", QStringLiteral("muted"));
    }
    AppTheme::setStyleProperty(m_counter, "role", m_counter->property("role"));
    m_counter->setVisible(searching && (hasMatches || !m_inputs.searchText.isEmpty()));

    m_previous->setVisible(searching);
    m_next->setVisible(searching);
    m_close->setVisible(searching);
    m_previous->setEnabled(hasMatches);
    m_next->setEnabled(hasMatches);
    m_previous->setIcon(IconFont::icon(MaterialIcon::keyboardArrowUp, colors.onSurface, 22));
    m_next->setIcon(IconFont::icon(MaterialIcon::keyboardArrowDown, colors.onSurface, 22));
    m_close->setIcon(IconFont::icon(MaterialIcon::close, colors.onSurface, 22));
    m_previous->setToolTip(l10n.previousMatch());
    m_next->setToolTip(l10n.nextMatch());
    m_close->setToolTip(l10n.clearSearch());

    const bool normal = !searching && !blocked;
    m_search->setVisible(normal);
    m_bookmark->setVisible(normal && !m_inputs.isWebUrl);
    m_menu->setVisible(normal);
    m_search->setIcon(IconFont::icon(MaterialIcon::search, colors.onSurface, 22));
    m_search->setToolTip(l10n.searchHint());
    const bool bookmarked = isBookmarked();
    m_bookmark->setIcon(IconFont::icon(bookmarked ? MaterialIcon::bookmark : MaterialIcon::bookmarkBorder,
                                       bookmarked ? colors.accentText : colors.onSurface, 22));
    m_bookmark->setToolTip(bookmarked ? l10n.removeBookmark() : l10n.bookmark());
    m_menu->setIcon(IconFont::icon(MaterialIcon::moreVert, colors.onSurface, 22));
    m_menu->setToolTip(l10n.moreOptions());
}

void PdfReaderAppBarActions::toggleBookmark() {
    BookmarkEntity bookmark;
    bookmark.document = m_inputs.document;
    bookmark.bookmarkedAt = QDateTime::currentDateTime();
    AppStateHolders::of<BookmarksCubit>().toggleBookmark(bookmark);
}

void PdfReaderAppBarActions::choosePin() {
    const bool wasPinned = isPinned();
    PinnedEntity pinned;
    pinned.document = m_inputs.document;
    pinned.pinnedAt = QDateTime::currentDateTime();
    AppStateHolders::of<PinnedDocumentsCubit>().togglePin(pinned);
    const AppLocalizations& l10n = AppLocalizations::of();
    SnackbarService::showInfo(this, wasPinned ? l10n.documentUnpinned() : l10n.documentPinned());
}

void PdfReaderAppBarActions::chooseShare() {
    if (!sl.isRegistered<ShareService>()) {
        return;
    }
    const QRect anchor(m_menu->mapToGlobal(QPoint(0, 0)), m_menu->size());
    sl.get<ShareService>()->shareDocument(m_inputs.document, AppLocalizations::of(), std::nullopt, anchor);
}

void PdfReaderAppBarActions::showMenu() {
    const AppLocalizations& l10n = AppLocalizations::of();
    const ThemeColors& colors = AppTheme::colors();
    const bool pinned = isPinned();
    MenuIconStyle style;  // outlives the menu
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("readerMenuPopup"));
    menu.setStyle(&style);
    menu.addAction(circledIcon(MaterialIcon::volumeUp, colors.accentText), l10n.listenToPdf(), this,
                   &PdfReaderAppBarActions::listenRequested);
    menu.addAction(circledIcon(pinned ? MaterialIcon::pushPin : MaterialIcon::pushPinOutlined, colors.accentText),
                   pinned ? l10n.unpinDocument() : l10n.pinDocument(), this, &PdfReaderAppBarActions::choosePin);
    menu.addAction(circledIcon(MaterialIcon::share, colors.accentText), l10n.share(), this,
                   &PdfReaderAppBarActions::chooseShare);
    // Right-aligned under its button, so it opens towards the window rather than past its edge.
    menu.exec(m_menu->mapToGlobal(QPoint(m_menu->width() - menu.sizeHint().width(), m_menu->height())));
}
