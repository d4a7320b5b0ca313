#include "features/reader/frame/reader_app_bar_actions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QToolButton>

#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "features/reader/frame/reader_document_actions.h"
#include "l10n/app_localizations.h"

namespace {

constexpr int kIconSize = 22;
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

ReaderAppBarActions::ReaderAppBarActions(ReaderDocumentActions* document, DocumentActionsStyle style,
                                         QWidget* parent)
    : QWidget(parent), m_document(document), m_style(style) {
    setObjectName(QStringLiteral("readerActions"));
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
    m_pin = addButton("pinToggle");
    m_bookmark = addButton("bookmarkToggle");
    m_share = addButton("shareDocument");
    m_menu = addButton("readerMenu");
    connect(m_previous, &QToolButton::clicked, this, &ReaderAppBarActions::previousMatchRequested);
    connect(m_next, &QToolButton::clicked, this, &ReaderAppBarActions::nextMatchRequested);
    connect(m_close, &QToolButton::clicked, this, &ReaderAppBarActions::closeSearchRequested);
    connect(m_search, &QToolButton::clicked, this, &ReaderAppBarActions::searchRequested);
    connect(m_pin, &QToolButton::clicked, this, &ReaderAppBarActions::choosePin);
    connect(m_bookmark, &QToolButton::clicked, m_document, &ReaderDocumentActions::toggleBookmark);
    connect(m_share, &QToolButton::clicked, this, &ReaderAppBarActions::chooseShare);
    connect(m_menu, &QToolButton::clicked, this, &ReaderAppBarActions::showMenu);
    connect(m_document, &ReaderDocumentActions::changed, this, &ReaderAppBarActions::render);
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &ReaderAppBarActions::render);
    render();
}

QToolButton* ReaderAppBarActions::addButton(const char* objectName) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setProperty("role", QStringLiteral("iconButton"));
    button->setAutoRaise(true);
    button->setIconSize(QSize(kIconSize, kIconSize));
    button->setCursor(Qt::PointingHandCursor);
    layout()->addWidget(button);
    return button;
}

void ReaderAppBarActions::addMenuEntry(MaterialIcon icon, std::function<QString()> text,
                                       std::function<void()> chosen) {
    m_menuEntries.append({icon, std::move(text), std::move(chosen)});
}

QToolButton* ReaderAppBarActions::button(const QString& objectName) const {
    return findChild<QToolButton*>(objectName);
}

void ReaderAppBarActions::setSearchState(const ReaderSearchState& state) {
    m_searchState = state;
    render();
}

void ReaderAppBarActions::setBlocked(bool blocked) {
    m_blocked = blocked;
    render();
}

void ReaderAppBarActions::setBookmarkAllowed(bool allowed) {
    m_bookmarkAllowed = allowed;
    render();
}

QString ReaderAppBarActions::matchCounterText() const {
    return m_counter->isVisible() ? m_counter->text() : QString();
}

void ReaderAppBarActions::render() {
    const AppLocalizations& l10n = AppLocalizations::of();
    const ThemeColors& colors = AppTheme::colors();
    const bool searching = m_searchState.isSearching;
    const bool hasMatches = m_searchState.totalMatches > 0;

    if (searching && hasMatches) {
        m_counter->setText(l10n.searchMatchCount(std::max(0, m_searchState.currentMatch) + 1, m_searchState.totalMatches));
        AppTheme::setStyleProperty(m_counter, "role", QString());
    } else if (searching && !m_searchState.text.isEmpty()) {
        m_counter->setText(l10n.noMatchesFound());
        AppTheme::setStyleProperty(m_counter, "role", QStringLiteral("muted"));
    }
    m_counter->setVisible(searching && (hasMatches || !m_searchState.text.isEmpty()));

    m_previous->setVisible(searching);
    m_next->setVisible(searching);
    m_close->setVisible(searching);
    m_previous->setEnabled(hasMatches);
    m_next->setEnabled(hasMatches);
    m_previous->setIcon(IconFont::icon(MaterialIcon::keyboardArrowUp, colors.onSurface, kIconSize));
    m_next->setIcon(IconFont::icon(MaterialIcon::keyboardArrowDown, colors.onSurface, kIconSize));
    m_close->setIcon(IconFont::icon(MaterialIcon::close, colors.onSurface, kIconSize));
    m_previous->setToolTip(l10n.previousMatch());
    m_next->setToolTip(l10n.nextMatch());
    m_close->setToolTip(l10n.clearSearch());

    const bool normal = !searching && !m_blocked;
    const bool asButtons = m_style == DocumentActionsStyle::buttons;
    m_search->setVisible(normal);
    m_pin->setVisible(normal && asButtons);
    m_bookmark->setVisible(normal && m_bookmarkAllowed);
    m_share->setVisible(normal && asButtons);
    m_menu->setVisible(normal && !asButtons);
    m_search->setIcon(IconFont::icon(MaterialIcon::search, colors.onSurface, kIconSize));
    m_search->setToolTip(l10n.searchHint());
    const bool pinned = m_document->isPinned();
    m_pin->setIcon(IconFont::icon(pinned ? MaterialIcon::pushPin : MaterialIcon::pushPinOutlined,
                                  pinned ? colors.accentText : colors.onSurface, kIconSize));
    m_pin->setToolTip(pinned ? l10n.unpinDocument() : l10n.pinDocument());
    const bool bookmarked = m_document->isBookmarked();
    m_bookmark->setIcon(IconFont::icon(bookmarked ? MaterialIcon::bookmark : MaterialIcon::bookmarkBorder,
                                       bookmarked ? colors.accentText : colors.onSurface, kIconSize));
    m_bookmark->setToolTip(bookmarked ? l10n.removeBookmark() : l10n.bookmark());
    m_share->setIcon(IconFont::icon(MaterialIcon::share, colors.onSurface, kIconSize));
    m_share->setToolTip(l10n.share());
    m_menu->setIcon(IconFont::icon(MaterialIcon::moreVert, colors.onSurface, kIconSize));
    m_menu->setToolTip(l10n.moreOptions());
}

void ReaderAppBarActions::choosePin() { m_document->togglePin(this); }

QToolButton* ReaderAppBarActions::shareAnchor() const {
    return m_style == DocumentActionsStyle::buttons ? m_share : m_menu;
}

void ReaderAppBarActions::chooseShare() {
    QToolButton* anchor = shareAnchor();
    m_document->share(QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()), m_originalUrl);
}

void ReaderAppBarActions::showMenu() {
    const AppLocalizations& l10n = AppLocalizations::of();
    const QColor tint = AppTheme::colors().accentText;
    const bool pinned = m_document->isPinned();
    MenuIconStyle style;  // outlives the menu
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("readerMenuPopup"));
    menu.setStyle(&style);
    for (const MenuEntry& entry : std::as_const(m_menuEntries)) {
        menu.addAction(circledIcon(entry.icon, tint), entry.text(), this, entry.chosen);
    }
    menu.addAction(circledIcon(pinned ? MaterialIcon::pushPin : MaterialIcon::pushPinOutlined, tint),
                   pinned ? l10n.unpinDocument() : l10n.pinDocument(), this, &ReaderAppBarActions::choosePin);
    menu.addAction(circledIcon(MaterialIcon::share, tint), l10n.share(), this, &ReaderAppBarActions::chooseShare);
    // Right-aligned under its button, so it opens towards the window rather than past its edge.
    menu.exec(m_menu->mapToGlobal(QPoint(m_menu->width() - menu.sizeHint().width(), m_menu->height())));
}
