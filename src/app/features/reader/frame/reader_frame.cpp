#include "features/reader/frame/reader_frame.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/navigation/router.h"
#include "core/navigation/navigator.h"
#include "core/dependency_injection/service_registry.h"
#include "core/documents/library_content_search.h"
#include "core/services/external_document_coordinator.h"
#include "core/widgets/app_bar.h"
#include "features/reader/frame/reader_body_state.h"
#include "features/reader/frame/reader_document_actions.h"
#include "features/reader/frame/reader_search_bar.h"

ReaderFrame::ReaderFrame(const DocumentEntity& document, bool isExternal,
                         ReaderAppBarActions::DocumentActionsStyle style, QWidget* parent)
    : QWidget(parent), m_isExternal(isExternal) {
    setObjectName(QStringLiteral("readerFrame"));
    m_documentActions = new ReaderDocumentActions(this);
    m_documentActions->setDocument(document);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    buildAppBar(style);
    m_layout->addWidget(m_bar);
    m_body = new ReaderBodyState(this);
    connect(m_body, &ReaderBodyState::goBackRequested, this, &ReaderFrame::leave);
    connect(m_body, &ReaderBodyState::shownChanged, this,
            [this](ReaderBodyState::Shown shown) { setForegroundBusy(shown == ReaderBodyState::Shown::loading); });
    setForegroundBusy(m_body->shown() == ReaderBodyState::Shown::loading);
    m_layout->addWidget(m_body, 1);
    addShortcuts();
    setSearchState(m_searchState);
}

ReaderFrame* ReaderFrame::fill(QWidget* page, ReaderSearch* search, const DocumentEntity& document, bool isExternal,
                               ReaderAppBarActions::DocumentActionsStyle style) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* frame = new ReaderFrame(document, isExternal, style, page);
    frame->setSearch(search);
    frame->setTitle(document.name);
    layout->addWidget(frame);
    return frame;
}

void ReaderFrame::showDocument(const DocumentEntity& document, bool isFromUrl) {
    setTitle(document.name);
    m_documentActions->setDocument(document);
    m_actions->setBookmarkAllowed(!isFromUrl);
}

ReaderFrame::~ReaderFrame() { setForegroundBusy(false); }

void ReaderFrame::setForegroundBusy(bool busy) {
    if (busy == m_foregroundBusy) {
        return;
    }
    auto index = sl.isRegistered<LibraryContentSearch>() ? sl.get<LibraryContentSearch>() : nullptr;
    if (index) {
        m_foregroundBusy = busy;
        index->setForegroundBusy(busy);
    }
}

void ReaderFrame::buildAppBar(ReaderAppBarActions::DocumentActionsStyle style) {
    m_bar = new AppBar(this);
    m_bar->setBackVisible(true);
    connect(m_bar, &AppBar::backRequested, this, [this] { handleBack(); });
    m_searchBar = new ReaderSearchBar(m_bar);
    m_bar->setTitleWidget(m_searchBar);
    connect(m_searchBar, &ReaderSearchBar::textEdited, this, [this](const QString& text) {
        if (m_search) m_search->searchTextChanged(text);
    });
    connect(m_searchBar, &ReaderSearchBar::cleared, this, [this] {
        if (m_search) m_search->clearSearch();
    });
    connect(m_searchBar, &ReaderSearchBar::submitted, this, [this] {
        if (m_search) m_search->nextMatch();
    });
    m_actions = new ReaderAppBarActions(m_documentActions, style, m_bar);
    m_bar->setTrailingWidget(m_actions);
    connect(m_actions, &ReaderAppBarActions::searchRequested, this, &ReaderFrame::openSearch);
    connect(m_actions, &ReaderAppBarActions::previousMatchRequested, this, [this] {
        if (m_search) m_search->previousMatch();
    });
    connect(m_actions, &ReaderAppBarActions::nextMatchRequested, this, [this] {
        if (m_search) m_search->nextMatch();
    });
    connect(m_actions, &ReaderAppBarActions::closeSearchRequested, this, &ReaderFrame::closeSearch);
}

void ReaderFrame::addShortcuts() {
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, &ReaderFrame::openSearch);
    auto* next = new QShortcut(QKeySequence::FindNext, this);
    connect(next, &QShortcut::activated, this, [this] {
        if (m_search) m_search->nextMatch();
    });
    auto* previous = new QShortcut(QKeySequence::FindPrevious, this);
    connect(previous, &QShortcut::activated, this, [this] {
        if (m_search) m_search->previousMatch();
    });
}

void ReaderFrame::setTitle(const QString& title) { m_searchBar->setTitle(title); }

void ReaderFrame::setSearchState(const ReaderSearchState& state) {
    m_searchState = state;
    m_searchBar->setSearching(state.isSearching);
    // The field takes all the room between back and the actions.
    m_bar->setTitleWidgetFill(state.isSearching);
    m_actions->setSearchState(state);
}

void ReaderFrame::setActionsVisible(bool visible) { m_actions->setVisible(visible); }

void ReaderFrame::setActionsBlocked(bool blocked) {
    m_blocked = blocked;
    m_actions->setBlocked(blocked);
}

void ReaderFrame::openSearch() {
    if (m_search && !m_searchState.isSearching && !m_blocked && m_actions->isVisibleTo(this)) {
        m_search->openSearch();
    }
    m_searchBar->field()->setFocus();
    m_searchBar->field()->selectAll();
}

void ReaderFrame::runSearch(const QString& query) {
    if (m_search == nullptr || query.isEmpty()) {
        return;
    }
    if (!m_searchState.isSearching) {
        m_search->openSearch();
    }
    m_searchBar->field()->setText(query);
    m_search->searchTextChanged(query);
}

void ReaderFrame::closeSearch() {
    m_searchBar->clearField();
    if (m_search) {
        m_search->clearSearch();
        m_search->closeSearch();
    }
    moveFocusToContent();
}

void ReaderFrame::focusContent() {
    if (!m_searchBar->field()->hasFocus()) {
        moveFocusToContent();
    }
}

void ReaderFrame::moveFocusToContent() {
    if (QWidget* content = m_body->content(); content != nullptr && content->isVisible()) {
        content->setFocus();
    }
}

bool ReaderFrame::handleBack() {
    if (m_searchState.isSearching) {
        closeSearch();
        return true;
    }
    leave();
    return true;
}

void ReaderFrame::leave() {
    if (m_isExternal && sl.isRegistered<ExternalDocumentCoordinator>()) {
        sl.get<ExternalDocumentCoordinator>()->finishExternalActivity();
        return;
    }
    m_left = true;
    Router& router = Router::of();
    QWidget* top = router.topScreen();
    if (router.canPop() && top != nullptr && (top == this || top->isAncestorOf(this))) {
        router.pop();
    } else {
        router.go(QStringLiteral("/home"));
    }
}

void ReaderFrame::render() {
    m_searchBar->render();
    m_actions->render();
    m_body->render();
}
