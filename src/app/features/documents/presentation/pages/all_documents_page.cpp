#include "features/documents/presentation/pages/all_documents_page.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "core/dependency_injection/service_registry.h"
#include "core/documents/document_marks.h"
#include "core/navigation/open_link_prompt.h"
#include "core/navigation/router.h"
#include "core/bloc/app_state_holders.h"
#include "core/document_views/document_collection_view.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_dialog.h"
#include "core/widgets/bottom_sheet.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/icon_view.h"
#include "core/widgets/primary_button.h"
#include "features/documents/presentation/content_search/content_search_controller.h"
#include "features/documents/presentation/content_search/content_search_panel.h"
#include "features/documents/presentation/cubit/all_documents_cubit.h"
#include "features/documents/presentation/document_opener.h"
#include "features/documents/presentation/widgets/delete_document_dialog.h"
#include "features/documents/presentation/widgets/document_filter_bottom_sheet.h"
#include "features/documents/presentation/widgets/document_options_bottom_sheet.h"
#include "features/documents/presentation/widgets/document_search_bar.h"
#include "features/documents/presentation/widgets/filter_chips_bar.h"
#include "core/widgets/floating_action_button.h"
#include "core/document_views/pull_to_refresh.h"
#include "features/documents/presentation/widgets/rename_document_dialog.h"
#include "l10n/app_localizations.h"

namespace {

constexpr int kListMaxWidth = 1000;
constexpr int kFabGap = 15;

const QString kSource = QStringLiteral("all_documents");

// The same list, not merely an equal one: the cubit hands out a new list whenever it recomputes.
bool sameList(const OrderedDocuments& a, const OrderedDocuments& b) {
    return a.isSharedWith(b);
}

AllDocumentsCubit& cubit() {
    return AppStateHolders::of<AllDocumentsCubit>();
}

QWidget* centred(QWidget* parent, const QList<QWidget*>& children, int spacing) {
    auto* view = new QWidget(parent);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(spacing);
    layout->addStretch();
    for (QWidget* child : children) {
        child->setParent(view);
        layout->addWidget(child, 0, Qt::AlignHCenter);
    }
    layout->addStretch();
    return view;
}

}  // namespace

AllDocumentsPage::AllDocumentsPage(QWidget* parent) : RoutePage(parent) {
    setObjectName(QStringLiteral("allDocumentsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar = new DocumentSearchBar(this);
    layout->addWidget(m_bar);
    connect(m_bar, &DocumentSearchBar::searchToggleRequested, this, [] { cubit().toggleSearch(); });
    connect(m_bar, &DocumentSearchBar::queryChanged, this, &AllDocumentsPage::onQueryChanged);
    connect(m_bar, &DocumentSearchBar::contentModeRequested, this,
            &AllDocumentsPage::setContentMode);
    connect(m_bar, &DocumentSearchBar::openUrlRequested, this, &AllDocumentsPage::openUrlDialog);
    connect(m_bar, &DocumentSearchBar::pinnedRequested, this, &AllDocumentsPage::openPinned);
    m_chips = new FilterChipsBar(this);
    layout->addWidget(m_chips);
    connect(m_chips, &FilterChipsBar::filterChosen, this,
            [](std::optional<DocumentType> type) { cubit().filterByType(type); });

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("allDocumentsBody"));
    m_body->installEventFilter(this);
    m_stack = new QStackedLayout(m_body);
    m_stack->addWidget(buildLoadingView());
    m_stack->addWidget(buildErrorView());
    m_stack->addWidget(buildEmptyView());
    m_stack->addWidget(buildDocumentsView());
    m_contentPanel = new ContentSearchPanel(m_body);
    m_stack->addWidget(m_contentPanel);
    connect(m_contentPanel, &ContentSearchPanel::hitActivated, this, &AllDocumentsPage::openHit);
    layout->addWidget(m_body, 1);
    if (auto service = sl.isRegistered<LibraryContentSearch>() ? sl.get<LibraryContentSearch>() : nullptr) {
        m_contentSearch = new ContentSearchController(std::move(service), this);
        connect(m_contentSearch, &ContentSearchController::resultsChanged, this,
                &AllDocumentsPage::showContentResults);
        connect(m_contentSearch, &ContentSearchController::progressChanged, m_contentPanel,
                &ContentSearchPanel::setProgress);
        m_contentPanel->setProgress(m_contentSearch->progress());
    }
    m_bar->setContentSearchAvailable(m_contentSearch != nullptr);

    m_pull = new PullToRefresh(m_collection->listView(), m_body);
    connect(m_pull, &PullToRefresh::refreshRequested, this, &AllDocumentsPage::startRefresh);

    m_filtersButton = new FloatingActionButton(MaterialIcon::filterList, m_body);
    m_filtersButton->setObjectName(QStringLiteral("filtersButton"));
    connect(m_filtersButton, &QAbstractButton::clicked, this, &AllDocumentsPage::openSortSheet);
    m_viewButton = new FloatingActionButton(MaterialIcon::gridView, m_body);
    m_viewButton->setObjectName(QStringLiteral("viewModeButton"));
    connect(m_viewButton, &QAbstractButton::clicked, this, [] { cubit().toggleViewMode(); });

    connectCollection();
    addShortcuts();
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &AllDocumentsPage::applyTheme);
    applyTheme();

    AllDocumentsCubit& documents = cubit();
    m_subscription = documents.listen([this](const AllDocumentsState& state) { render(state); });
    m_marksSubscription = DocumentMarks::of().listen([this] {
        applyPinned();
        applyBookmarks();
    });
    applyPinned();
    applyBookmarks();
    render(documents.state());
    applyTexts();
}

AllDocumentsPage::~AllDocumentsPage() = default;

QLineEdit* AllDocumentsPage::searchField() const {
    return m_bar->searchField();
}

QWidget* AllDocumentsPage::buildLoadingView() {
    return centred(m_body, {new BusyIndicator(nullptr)}, 0);
}

QWidget* AllDocumentsPage::buildErrorView() {
    m_errorIcon = new IconView(MaterialIcon::errorOutline, 48);
    m_errorText = new QLabel;
    m_errorText->setObjectName(QStringLiteral("documentsErrorText"));
    m_errorText->setAlignment(Qt::AlignCenter);
    m_errorText->setWordWrap(true);
    m_errorText->setTextFormat(Qt::PlainText);
    m_retryButton =
        new PrimaryButton(QString(), [] { [[maybe_unused]] auto scan = cubit().loadDocuments(); });
    m_retryButton->setObjectName(QStringLiteral("retryButton"));
    m_retryButton->setCompact(true);
    QWidget* view = centred(m_body, {m_errorIcon, m_errorText, m_retryButton}, 16);
    view->setObjectName(QStringLiteral("documentsErrorView"));
    return view;
}

QWidget* AllDocumentsPage::buildEmptyView() {
    m_emptyIcon = new IconView(MaterialIcon::folderOpen, 64);
    m_emptyText = new QLabel;
    m_emptyText->setObjectName(QStringLiteral("noDocumentsText"));
    m_emptyText->setAlignment(Qt::AlignCenter);
    QFont bold = m_emptyText->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    m_emptyText->setFont(bold);
    QWidget* view = centred(m_body, {m_emptyIcon, m_emptyText}, 16);
    view->setObjectName(QStringLiteral("documentsEmptyView"));
    return view;
}

QWidget* AllDocumentsPage::buildDocumentsView() {
    auto* host = new QWidget(m_body);
    auto* layout = new QHBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    m_collection = new DocumentCollectionView(host);
    m_collection->setObjectName(QStringLiteral("allDocumentsView"));
    m_collection->setKeyPrefix(QStringLiteral("all_list_"), QStringLiteral("all_grid_"));
    m_collection->setMaximumWidth(kListMaxWidth);
    layout->addWidget(m_collection);
    return host;
}

void AllDocumentsPage::connectCollection() {
    connect(m_collection, &DocumentCollectionView::documentActivated, this,
            [](const DocumentEntity& document) { DocumentOpener::open(document, kSource); });
    connect(m_collection, &DocumentCollectionView::moreRequested, this,
            [this](const DocumentEntity& document, const QRect& anchor) {
                DocumentOptionsBottomSheet::show(this, document, anchor);
            });
    connect(m_collection, &DocumentCollectionView::deleteRequested, this,
            [this](const DocumentEntity& document) { DeleteDocumentDialog::show(this, document); });
    connect(m_collection, &DocumentCollectionView::renameRequested, this,
            [this](const DocumentEntity& document) { RenameDocumentDialog::show(this, document); });
}

void AllDocumentsPage::addShortcuts() {
    // Window-wide, but only while this page is visible (Qt checks that) and nothing covers it.
    const auto add = [this](const QKeySequence& keys, void (AllDocumentsPage::*action)()) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, action] {
            if (!overlayOpen()) {
                (this->*action)();
            }
        });
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_F), &AllDocumentsPage::openSearch);
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), &AllDocumentsPage::openContentSearch);
    add(QKeySequence(Qt::Key_F5), &AllDocumentsPage::startRefresh);
    add(QKeySequence(Qt::CTRL | Qt::Key_R), &AllDocumentsPage::startRefresh);
}

void AllDocumentsPage::render(const AllDocumentsState& state) {
    const bool first = !m_rendered.has_value();
    Rendered& shown = first ? m_rendered.emplace() : *m_rendered;
    if (first || state.isSearching != shown.searching) {
        shown.searching = state.isSearching;
        if (!state.isSearching && m_contentMode) {
            // Leaving the search leaves the text search too; the next one starts with names.
            m_contentMode = false;
            if (m_contentSearch) m_contentSearch->setQuery(QString());
        }
        renderBar(state.isSearching, state.searchQuery);
        applySearchMode();
    }
    if (first || state.selectedFilter != shown.filter) {
        shown.filter = state.selectedFilter;
        m_chips->setSelected(state.selectedFilter);
    }
    if (first || state.isLoading != shown.isLoading || state.error != shown.error ||
        !sameList(state.displayedDocuments, shown.displayed) || state.viewMode != shown.viewMode) {
        renderContent(state);
    }
    if (first || state.viewMode != shown.viewMode) {
        renderViewButton(state.viewMode);
    }
    shown.isLoading = state.isLoading;
    shown.error = state.error;
    shown.displayed = state.displayedDocuments;
    shown.viewMode = state.viewMode;
}

void AllDocumentsPage::renderBar(bool searching, const QString& query) {
    const bool fieldHadFocus = m_bar->searchField() != nullptr && m_bar->searchField()->hasFocus();
    m_bar->setContentMode(m_contentMode);
    m_bar->setSearching(searching, query, searching && isVisible());
    if (QLineEdit* field = m_bar->searchField()) {
        field->installEventFilter(this);
    }
    if (fieldHadFocus) {
        m_collection->setFocus(Qt::OtherFocusReason);
    }
}

void AllDocumentsPage::renderContent(const AllDocumentsState& state) {
    if (state.isLoading && state.allDocuments.isEmpty()) {
        m_content = Content::loading;
    } else if (state.error && state.allDocuments.isEmpty()) {
        m_content = Content::error;
        m_errorText->setText(AppLocalizations::of().errorLoadDocuments(*state.error));
    } else if (state.displayedDocuments.isEmpty()) {
        m_content = Content::empty;
    } else {
        m_content = Content::documents;
        m_collection->setViewMode(state.viewMode);
        if (!sameList(state.displayedDocuments, m_collectionDocuments)) {
            m_collectionDocuments = state.displayedDocuments;
            m_collection->setDocuments(state.displayedDocuments);
        }
    }
    if (!m_contentMode) {
        m_stack->setCurrentIndex(static_cast<int>(m_content));
    }
    updateRefreshIndicator();
    m_filtersButton->raise();
    m_viewButton->raise();
}

void AllDocumentsPage::renderViewButton(ViewMode mode) {
    m_viewButton->setMaterialIcon(mode == ViewMode::list ? MaterialIcon::gridView
                                                         : MaterialIcon::viewList);
    applyTexts();
}

void AllDocumentsPage::retranslate() {
    applyTexts();
    m_bar->retranslate();
    m_chips->retranslate();
    m_contentPanel->retranslate();
    const AllDocumentsState& state = cubit().state();
    if (state.error) {
        m_errorText->setText(AppLocalizations::of().errorLoadDocuments(*state.error));
    }
}

void AllDocumentsPage::applyTexts() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_retryButton->setText(l10n.retry());
    m_emptyText->setText(l10n.noDocumentsFound());
    m_filtersButton->setToolTip(l10n.filters());
    m_filtersButton->setAccessibleName(l10n.filters());
    const bool list = m_viewButton->materialIcon() == MaterialIcon::gridView;
    const QString viewTip = list ? l10n.switchToGridView() : l10n.switchToListView();
    m_viewButton->setToolTip(viewTip);
    m_viewButton->setAccessibleName(viewTip);
}

void AllDocumentsPage::applyTheme() {
    const ThemeColors& colors = AppTheme::colors();
    m_errorIcon->setColor(colors.error);
    m_emptyIcon->setColor(colors.disabled);
}

void AllDocumentsPage::applyPinned() {
    QSet<QString> keys = DocumentMarks::of().pinnedKeys();
    if (keys != m_pinnedKeys) {
        m_pinnedKeys = keys;
        m_collection->model()->setPinnedIds(std::move(keys));
    }
}

void AllDocumentsPage::applyBookmarks() {
    QSet<QString> ids = DocumentMarks::of().bookmarkedIds();
    if (ids != m_bookmarkedIds) {
        m_bookmarkedIds = ids;
        m_collection->model()->setBookmarkedIds(std::move(ids));
    }
}

void AllDocumentsPage::updateRefreshIndicator() {
    // While the centred progress fills the page, a second indicator would say nothing more.
    m_pull->setRefreshing(m_refreshing && m_content != Content::loading);
}

void AllDocumentsPage::layoutFloatingButtons() {
    m_viewButton->placeInCorner();
    m_filtersButton->placeInCorner(FloatingActionButton::kDiameter + kFabGap);
}

bool AllDocumentsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_body && event->type() == QEvent::Resize) {
        layoutFloatingButtons();
    }
    if (watched == m_bar->searchField() && event->type() == QEvent::KeyPress) {
        // The field takes the key before the page's shortcut sees it.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F && key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
            openContentSearch();
            return true;
        }
    }
    // In a text search the field's arrows and Enter work the result list.
    if (m_contentMode && watched == m_bar->searchField() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            switch (key->key()) {
            case Qt::Key_Down:
                m_contentPanel->moveCurrent(1);
                return true;
            case Qt::Key_Up:
                m_contentPanel->moveCurrent(-1);
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                m_contentPanel->activateCurrent();
                return true;
            default:
                break;
            }
        }
    }
    return RoutePage::eventFilter(watched, event);
}

void AllDocumentsPage::keyPressEvent(QKeyEvent* event) {
    // Escape from the search field reaches here first; leaving search is its back action.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && handleBack()) {
        event->accept();
        return;
    }
    RoutePage::keyPressEvent(event);
}

bool AllDocumentsPage::handleBack() {
    if (!cubit().state().isSearching) {
        return false;
    }
    cubit().toggleSearch();
    return true;
}

void AllDocumentsPage::openSearch() {
    if (!cubit().state().isSearching) {
        cubit().toggleSearch();
    }
    if (QLineEdit* field = m_bar->searchField()) {
        field->setFocus(Qt::ShortcutFocusReason);
        field->selectAll();
    }
}

void AllDocumentsPage::openContentSearch() {
    openSearch();
    if (m_contentSearch) {
        setContentMode(true);
    }
}

void AllDocumentsPage::setContentMode(bool contents) {
    if (contents && !m_contentSearch) {
        return;
    }
    if (contents == m_contentMode) {
        return;
    }
    m_contentMode = contents;
    m_bar->setContentMode(contents);
    const QString text = m_bar->searchField() ? m_bar->searchField()->text() : QString();
    if (contents) {
        m_contentSearch->setQuery(text);
        showContentResults();
    } else {
        m_contentSearch->setQuery(QString());
        // The names list follows the field again.
        cubit().updateSearchQuery(text);
    }
    applySearchMode();
    if (QLineEdit* field = m_bar->searchField()) {
        field->setFocus(Qt::OtherFocusReason);
    }
}

void AllDocumentsPage::applySearchMode() {
    m_chips->setVisible(!m_contentMode);
    m_filtersButton->setVisible(!m_contentMode);
    m_viewButton->setVisible(!m_contentMode);
    if (m_contentMode) {
        m_stack->setCurrentWidget(m_contentPanel);
        m_pull->setRefreshing(false);
    } else {
        m_stack->setCurrentIndex(static_cast<int>(m_content));
        updateRefreshIndicator();
        m_filtersButton->raise();
        m_viewButton->raise();
    }
}

void AllDocumentsPage::onQueryChanged(const QString& query) {
    if (m_contentMode) {
        m_contentSearch->setQuery(query);
    } else {
        cubit().updateSearchQuery(query);
    }
}

void AllDocumentsPage::showContentResults() {
    if (m_contentSearch) {
        m_contentPanel->setResults(m_contentSearch->hits(), m_contentSearch->hasAnswer());
    }
}

QString AllDocumentsPage::readerQuery(const QString& query, const ContentSearchHit& hit) {
    QString typed = query;
    typed.remove(QLatin1Char('"'));
    typed = typed.simplified();
    for (const ContentSnippet& snippet : hit.snippets) {
        if (snippet.marks.isEmpty()) {
            continue;
        }
        // Marks one after the other with only spaces between them are one phrase.
        const int start = snippet.marks.first().first;
        int end = start + snippet.marks.first().second;
        for (qsizetype i = 1; i < snippet.marks.size(); ++i) {
            const int next = snippet.marks.at(i).first;
            if (next < end || !QStringView(snippet.text).mid(end, next - end).trimmed().isEmpty()) {
                break;
            }
            end = next + snippet.marks.at(i).second;
        }
        const QString written = snippet.text.mid(start, end - start).simplified();
        if (written.isEmpty()) {
            continue;
        }
        // What the user typed finds the same text in the reader when the written words only
        // complete it or differ in case; it also finds the other words it completes.
        if (written.startsWith(typed, Qt::CaseInsensitive)) {
            return typed;
        }
        for (const QString& word : typed.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (written.startsWith(word, Qt::CaseInsensitive)) {
                return word;
            }
        }
        return written;
    }
    return typed;
}

void AllDocumentsPage::openHit(const ContentSearchHit& hit) {
    const QString query = m_contentSearch ? m_contentSearch->query() : QString();
    DocumentOpener::open(hit.document, kSource, ReaderSearchRequest{readerQuery(query, hit), hit.first});
}

void AllDocumentsPage::startRefresh() {
    [[maybe_unused]] auto task = refresh();
}

QCoro::Task<void> AllDocumentsPage::refresh() {
    if (m_refreshing) {
        co_return;
    }
    m_refreshing = true;
    updateRefreshIndicator();
    QPointer<AllDocumentsPage> self(this);
    co_await cubit().loadDocuments();
    if (self == nullptr) {
        co_return;
    }
    m_refreshing = false;
    updateRefreshIndicator();
}

void AllDocumentsPage::openSortSheet() {
    DocumentFilterBottomSheet::show(this, cubit());
}

void AllDocumentsPage::openUrlDialog() {
    OpenLinkPrompt::show(this);
}

void AllDocumentsPage::openPinned() {
    Router::of().push(QStringLiteral("/pinned"));
}

bool AllDocumentsPage::overlayOpen() const {
    const QWidget* root = window();
    for (const AppDialog* dialog : root->findChildren<AppDialog*>()) {
        if (dialog->isVisible()) {
            return true;
        }
    }
    for (const BottomSheet* sheet : root->findChildren<BottomSheet*>()) {
        if (sheet->isVisible()) {
            return true;
        }
    }
    return false;
}
