#include "features/reader/word/presentation/word_reader_page.h"


#include <utility>

#include "core/dependency_injection/service_registry.h"
#include "core/documents/recent_documents_recorder.h"
#include "core/theme/app_theme.h"
#include "features/reader/frame/reader_app_bar_actions.h"
#include "features/reader/frame/reader_body_state.h"
#include "features/reader/frame/reader_document_actions.h"
#include "features/reader/frame/reader_frame.h"
#include "features/reader/frame/reader_search_bar.h"
#include "features/reader/pdf/viewer/pdf_viewer.h"
#include "features/reader/word/engine/word_document.h"
#include "features/reader/word/presentation/docx_search_controller.h"
#include "features/reader/word/presentation/docx_view.h"
#include "l10n/app_localizations.h"

namespace {

bool isRemote(const ReaderTarget& target, const DocumentEntity& document) {
    return target.url.has_value() || document.path.startsWith(QLatin1String("http://")) ||
           document.path.startsWith(QLatin1String("https://"));
}

}  // namespace

WordReaderPage::WordReaderPage(const ReaderTarget& target, WordReaderBloc::Resolver resolver, QWidget* parent)
    : RoutePage(parent), m_url(target.url), m_isExternal(target.isExternal),
      m_search(std::make_unique<DocxSearchController>()), m_bloc(std::make_unique<WordReaderBloc>(std::move(resolver))),
      m_initialSearch(target.initialSearch) {
    setObjectName(QStringLiteral("wordReaderPage"));
    m_document = target.document ? *target.document : WordReaderBloc::documentFromUrl(target.url.value_or(QString()));

    m_frame = ReaderFrame::fill(this, this, m_document, m_isExternal, ReaderAppBarActions::DocumentActionsStyle::buttons);
    m_frame->actions()->setOriginalUrl(m_url);
    connect(m_frame->body(), &ReaderBodyState::retryRequested, this, [this] {
        m_bloc->add(WordReaderLoadRequested{m_url.value_or(m_document.path), true, &AppLocalizations::of()});
    });
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &WordReaderPage::retranslate);

    m_searchSubscription = m_search->addListener([this] { onDocxSearchChanged(); });
    if (sl.isRegistered<RecentDocumentsRecorder>()) {
        try {
            sl.get<RecentDocumentsRecorder>()->addRecent(m_document);
        } catch (...) {
            // The recent list is a convenience; the reader opens without it.
        }
    }
    m_subscription = m_bloc->listen([this](const WordReaderState& state) { render(state); });
    render(m_bloc->state());
    requestLoad();
}

WordReaderPage::~WordReaderPage() {
    m_frame->setSearch(nullptr);
    m_subscription = {};
    m_searchSubscription = {};
    m_bloc->close();
}

void WordReaderPage::requestLoad() {
    const bool remote = isRemote(ReaderTarget{ReaderKind::word, m_document, m_url}, m_document);
    m_bloc->add(WordReaderLoadRequested{m_url.value_or(m_document.path), remote, &AppLocalizations::of()});
}

void WordReaderPage::render(const WordReaderState& state) {
    const auto* success = std::get_if<WordReaderSuccess>(&state);
    ReaderSearchState search;
    if (success) {
        search.isSearching = success->isSearching;
        search.text = success->searchQuery;
        search.currentMatch = success->totalMatches > 0 ? success->currentMatchIndex : -1;
        search.totalMatches = success->totalMatches;
        m_frame->showDocument(success->document, success->isFromUrl);
    } else {
        m_frame->setTitle(m_document.name);
    }
    m_frame->setSearchState(search);
    m_frame->setActionsVisible(success != nullptr);
    m_frame->setActionsBlocked(success == nullptr);
    renderBody(state);
    m_frame->render();
}

void WordReaderPage::renderBody(const WordReaderState& state) {
    const AppLocalizations& l10n = AppLocalizations::of();
    ReaderBodyState* body = m_frame->body();
    if (const auto* success = std::get_if<WordReaderSuccess>(&state)) {
        if (!m_view || m_viewFile != success->file) {
            m_viewFile = success->file;
            m_view = new DocxView(success->file, m_search.get(), body);
            body->setContent(m_view);
            connect(m_view, &DocxView::loaded, m_frame, &ReaderFrame::focusContent);
            if (m_initialSearch) {
                connect(m_view, &DocxView::loaded, this, &WordReaderPage::runInitialSearch);
            }
        }
        body->showContent();
    } else if (const auto* loading = std::get_if<WordReaderLoading>(&state)) {
        const int percent = ReaderBodyState::downloadPercent(loading->receivedBytes, loading->totalBytes);
        body->showLoading(percent < 1 ? l10n.downloadingWord() : l10n.downloadingWordProgress(percent));
    } else if (std::holds_alternative<WordReaderUnsupportedFormat>(state)) {
        body->showUnsupported(l10n.unsupportedFormat(), l10n.unsupportedDocMessage());
    } else if (const auto* failure = std::get_if<WordReaderFailure>(&state)) {
        body->showFailure(l10n.failedToLoadDocument(), failure->message,
                          failure->canRetry ? ReaderBodyState::FailureAction::retry : ReaderBodyState::FailureAction::goBack);
    } else {
        body->showLoading(l10n.loadingPages());
    }
}

void WordReaderPage::retranslate() { render(m_bloc->state()); }

void WordReaderPage::onDocxSearchChanged() {
    if (m_pendingMatchBlock) {
        const int block = *m_pendingMatchBlock;
        if (!m_search->matches().isEmpty() && m_search->matches().last().block >= block) {
            m_pendingMatchBlock.reset();
            if (goToMatchIn(block)) return;  // told again from there
        }
    }
    m_bloc->add(WordReaderSearchMatchUpdated{m_search->currentIndex(), int(m_search->matches().size())});
}

void WordReaderPage::runInitialSearch() {
    if (!m_initialSearch || !m_view || m_view->shown() != DocxView::Shown::pages) {
        return;
    }
    PdfViewer* viewer = m_view->viewer();
    if (!viewer->isReady()) {
        // The pages are laid out once the view has its size; the match is shown after that.
        connect(viewer, &PdfViewer::ready, this, &WordReaderPage::runInitialSearch, Qt::SingleShotConnection);
        return;
    }
    const ReaderSearchRequest request = *std::exchange(m_initialSearch, std::nullopt);
    m_frame->runSearch(request.query);
    if (request.at.block >= 0 && !goToMatchIn(request.at.block) && m_view->document() &&
        !m_view->document()->pageCountFinal()) {
        // Its paragraph is not laid out yet: the match is made current once it is found.
        m_pendingMatchBlock = request.at.block;
    }
}

bool WordReaderPage::goToMatchIn(int block) {
    const auto& matches = m_search->matches();
    for (int i = 0; i < matches.size(); ++i) {
        if (matches.at(i).block == block) {
            m_search->goToMatch(i);
            return true;
        }
    }
    return false;
}

ReaderAppBarActions* WordReaderPage::actions() const { return m_frame->actions(); }
QLineEdit* WordReaderPage::searchField() const { return m_frame->searchBar()->field(); }

void WordReaderPage::openSearch() { m_bloc->add(WordReaderSearchToggled{}); }

void WordReaderPage::searchTextChanged(const QString& text) {
    m_pendingMatchBlock.reset();
    m_search->search(text);
    m_bloc->add(WordReaderSearchQueryChanged{text});
}

void WordReaderPage::nextMatch() {
    m_pendingMatchBlock.reset();
    m_search->nextMatch();
}
void WordReaderPage::previousMatch() {
    m_pendingMatchBlock.reset();
    m_search->previousMatch();
}

void WordReaderPage::clearSearch() {
    m_pendingMatchBlock.reset();
    m_search->clear();
    m_bloc->add(WordReaderSearchCleared{});
}

void WordReaderPage::closeSearch() { m_bloc->add(WordReaderSearchToggled{}); }

bool WordReaderPage::handleBack() { return m_frame->handleBack(); }
