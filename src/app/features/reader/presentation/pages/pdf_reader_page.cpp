#include "features/reader/presentation/pages/pdf_reader_page.h"

#include <QDebug>
#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

#include <qcoro/qcorotask.h>

#include "core/dependency_injection/service_registry.h"
#include "core/theme/app_theme.h"
#include "core/widgets/floating_action_button.h"
#include "features/reader/frame/reader_app_bar_actions.h"
#include "features/reader/frame/reader_body_state.h"
#include "features/reader/frame/reader_frame.h"
#include "features/reader/frame/reader_search_bar.h"
#include "features/reader/notes_capture/pdf_notes_controller.h"
#include "features/reader/pdf/engine/pdf_document.h"
#include "features/reader/pdf/engine/pdf_loader.h"
#include "features/reader/pdf/engine/pdf_render_service.h"
#include "features/reader/pdf/engine/pdf_text_searcher.h"
#include "features/reader/pdf/engine/pdf_text_store.h"
#include "features/reader/pdf/viewer/pdf_viewer.h"
#include "features/reader/presentation/cubit/pdf_reader_cubit.h"
#include "features/reader/presentation/pdf_reader_search.h"
#include "features/reader/presentation/pdf_warm_start.h"
#include "features/reader/presentation/pdf_web_document.h"
#include "features/reader/presentation/widgets/go_to_page_dialog.h"
#include "features/reader/presentation/widgets/pdf_page_bar.h"
#include "features/reader/presentation/widgets/pdf_password_dialog.h"
#include "features/reader/tts/presentation/pdf_read_aloud_controller.h"
#include "features/reader/tts/presentation/widgets/pdf_tts_player_bar.h"
#include "l10n/app_localizations.h"

namespace {

// The password prompt the engine calls. A cancelled or empty answer leaves the reader; an
// answer given after the screen went away is passed on as it is.
QCoro::Task<std::optional<QString>> askPassword(QPointer<PdfReaderPage> page, bool retry) {
    if (page == nullptr) {
        co_return std::nullopt;
    }
    std::optional<QString> password = co_await PdfPasswordDialog::ask(page, retry);
    if (page != nullptr && (!password || password->isEmpty())) {
        page->leave();
        co_return std::nullopt;
    }
    co_return password;
}

int kiloBytes(qint64 bytes) { return static_cast<int>((bytes + 512) / 1024); }

}  // namespace

PdfReaderPage::PdfReaderPage(const ReaderTarget& target, QWidget* parent)
    : RoutePage(parent), m_isExternal(target.isExternal), m_initialPage(target.initialPage),
      m_initialNote(target.initialNote), m_initialSearch(target.initialSearch),
      m_cubit(sl.get<PdfReaderCubit>()) {
    setObjectName(QStringLiteral("pdfReaderPage"));
    // A search from the library opens on the page of its match rather than the last one read.
    if (m_initialSearch && m_initialSearch->at.page >= 0 && !m_initialPage && !m_initialNote) {
        m_initialPage = m_initialSearch->at.page + 1;
    }
    m_document = target.document ? *target.document : PdfWebDocument::fromUrl(target.url.value_or(QString()));
    buildFrame();
    buildBody();
    buildBottomBars();
    addShortcuts();

    // The texts pass also sets the icons drawn in theme colours.
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &PdfReaderPage::retranslate);
    m_subscription = m_cubit->listen([this](const PdfReaderState& state) { render(state); });
    m_cubit->loadDocument(m_document.id, m_initialNote ? std::optional<int>(m_initialNote->pageNumber) : m_initialPage);
    render(m_cubit->state());
    // After the first frame, as the screen does not wait for the document.
    QTimer::singleShot(0, this, &PdfReaderPage::startLoading);
}

PdfReaderPage::~PdfReaderPage() {
    m_frame->setSearch(nullptr);
    m_search.reset();
    m_cubit->close();
}

void PdfReaderPage::buildFrame() {
    m_frame = ReaderFrame::fill(this, this, m_document, m_isExternal, ReaderAppBarActions::DocumentActionsStyle::menu);
    m_frame->actions()->setBookmarkAllowed(!PdfLoader::isWebAddress(m_document.path));
}

void PdfReaderPage::buildBody() {
    ReaderBodyState* body = m_frame->body();
    m_viewer = new PdfViewer(body);
    m_viewer->setObjectName(QStringLiteral("pdfViewer"));
    connect(m_viewer, &PdfViewer::ready, this, &PdfReaderPage::onViewerReady);
    connect(m_viewer, &PdfViewer::changed, this, &PdfReaderPage::onViewerChanged);
    m_viewer->setPagePainter([this](QPainter& painter, int pageIndex, const QRectF& rect, double) {
        // Search matches go over the note marks.
        if (m_notes) {
            m_notes->paintPage(painter, pageIndex, rect);
        }
        if (m_search) {
            m_search->paintMatches(painter, pageIndex, rect);
        }
    });
    body->setContent(m_viewer);
    body->installEventFilter(this);

    m_notesButton = new FloatingActionButton(MaterialIcon::note, body);
    m_notesButton->setObjectName(QStringLiteral("readerNotesButton"));
    m_notesButton->hide();
    connect(m_notesButton, &QAbstractButton::clicked, this, [this] {
        if (m_notes) m_notes->showSavedNotes();
    });
}

void PdfReaderPage::buildBottomBars() {
    QVBoxLayout* column = m_frame->columnLayout();
    m_pageBar = new PdfPageBar(m_frame);
    connect(m_pageBar, &PdfPageBar::previousRequested, this, [this] { m_cubit->goToPreviousPage(); });
    connect(m_pageBar, &PdfPageBar::nextRequested, this, [this] { m_cubit->goToNextPage(); });
    connect(m_pageBar, &PdfPageBar::goToPageRequested, this, &PdfReaderPage::openGoToPageDialog);
    column->addWidget(m_pageBar);
    // Read-aloud: its player bar sits above the page bar; it stops when the page closes.
    m_readAloud = new PdfReadAloudController(
        this, column, column->indexOf(m_pageBar),
        {[this] { return m_viewer->isReady() ? m_pdf : nullptr; },
         [this] { return m_viewer->currentPageNumber(); },
         [this](int page) {
             if (m_viewer->isReady()) m_viewer->goToPage(page);
         }});
    m_frame->actions()->addMenuEntry(MaterialIcon::volumeUp, [] { return AppLocalizations::of().listenToPdf(); },
                                     [this] { m_readAloud->listen(); });
}

void PdfReaderPage::addShortcuts() {
    auto* goTo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this);
    connect(goTo, &QShortcut::activated, this, &PdfReaderPage::openGoToPageDialog);
}

void PdfReaderPage::startLoading() {
    if (std::optional<PdfWarmStart::Prepared> prepared = PdfWarmStart::take(m_document.path)) {
        onLoaded(std::move(prepared->document), std::move(prepared->renderService));
        return;
    }
    QPointer<PdfReaderPage> self(this);
    PdfLoader::Options options;
    options.context = this;
    options.progress = [self](qint64 received, std::optional<qint64> total) {
        if (self) self->onProgress(received, total);
    };
    options.askPassword = [self](bool retry) { return askPassword(self, retry); };
    options.texts = &AppLocalizations::of();
    QCoro::connect(PdfLoader::load(m_document.path, std::move(options)), this,
                   [this](const PdfDocument::OpenResult& result) {
                       if (m_frame->hasLeft()) {
                           return;
                       }
                       switch (result.status) {
                       case PdfDocument::OpenStatus::ok:
                           onLoaded(result.document);
                           break;
                       case PdfDocument::OpenStatus::passwordRequired:
                       case PdfDocument::OpenStatus::incorrectPassword:
                           onLoadFailed(AppLocalizations::of().pdfPasswordRequired());
                           break;
                       default:
                           onLoadFailed(result.errorText);
                           break;
                       }
                   });
}

void PdfReaderPage::onProgress(qint64 received, std::optional<qint64> total) {
    m_received = received;
    m_total = total;
    retranslate();
}

void PdfReaderPage::onLoaded(std::shared_ptr<PdfDocument> pdf,
                             std::shared_ptr<PdfRenderService> renderService) {
    m_pdf = std::move(pdf);
    m_renderService = renderService ? std::move(renderService) : std::make_shared<PdfRenderService>(m_pdf);
    m_texts = std::make_shared<PdfTextStore>(m_pdf);
    const PdfReaderReady* ready = m_cubit->ready();
    const int initialPage = ready != nullptr ? std::max(1, ready->initialPage) : 1;
    m_viewer->setDocument(m_pdf, m_renderService, initialPage);
    m_notes = std::make_unique<PdfNotesController>(this, m_viewer, m_document, m_pdf, m_initialNote);
    connect(m_notes.get(), &PdfNotesController::notesChanged, this, [this] { render(m_cubit->state()); });
    m_texts->prefetchAll();
    render(m_cubit->state());
}

void PdfReaderPage::onLoadFailed(const QString& detail) {
    qWarning().noquote() << "Error" << detail;
    m_loadError = true;
    m_loadErrorDetail = detail;
    render(m_cubit->state());
}

void PdfReaderPage::onViewerReady() {
    m_loadError = false;
    if (!m_search) {
        auto searcher = std::make_shared<PdfTextSearcher>(m_pdf, m_texts);
        m_search = std::make_unique<PdfReaderSearch>(*m_cubit, m_viewer, searcher);
    }
    if (m_initialNote && m_initialNote->pageNumber > 0) {
        m_viewer->goToPage(m_initialNote->pageNumber);
    } else if (const PdfReaderReady* ready = m_cubit->ready(); ready != nullptr && ready->initialPage > 1) {
        m_viewer->goToPage(ready->initialPage);
    }
    onViewerChanged();
    render(m_cubit->state());
    if (m_initialSearch) {
        const ReaderSearchRequest request = *std::exchange(m_initialSearch, std::nullopt);
        m_search->preferPage(request.at.page);
        m_frame->runSearch(request.query);
    }
    // The reading keys (Page Down, arrows, Ctrl+Plus) work without a click first.
    focusViewer();
}

void PdfReaderPage::focusViewer() {
    if (m_viewer->isVisible() && !searchField()->hasFocus()) {
        m_viewer->setFocus(Qt::OtherFocusReason);
    }
}

void PdfReaderPage::onViewerChanged() {
    if (!m_viewer->isReady()) {
        return;
    }
    if (const std::optional<int> page = m_viewer->currentPageNumber()) {
        m_cubit->saveCurrentPage(*page);
        m_cubit->updatePageInfo(*page, m_viewer->pageCount());
    }
}

void PdfReaderPage::carryOutNavigation(const PdfReaderReady& ready) {
    if (!ready.pageNavigationTarget || ready.pageNavigationRequestId == m_lastNavigationRequest) {
        return;
    }
    m_lastNavigationRequest = ready.pageNavigationRequestId;
    if (m_viewer->isReady()) {
        m_viewer->goToPage(*ready.pageNavigationTarget);
    }
}

void PdfReaderPage::render(const PdfReaderState& state) {
    const PdfReaderReady* ready = std::get_if<PdfReaderReady>(&state);
    renderBody();
    ReaderSearchState search;
    if (ready != nullptr) {
        search.isSearching = ready->isSearching;
        search.text = ready->searchText;
        search.currentMatch = ready->currentMatchIndex.value_or(-1);
        search.totalMatches = ready->totalMatches;
    }
    m_frame->setSearchState(search);
    m_frame->setActionsVisible(ready != nullptr);
    m_frame->setActionsBlocked(m_loadError);
    m_pageBar->setVisible(ready != nullptr && !m_loadError);
    if (ready != nullptr) {
        m_pageBar->setPages(ready->currentPage, ready->totalPages);
        carryOutNavigation(*ready);
    }
    m_notesButton->setVisible(m_notes && m_notes->hasNotes() && !search.isSearching &&
                              m_frame->body()->shown() == ReaderBodyState::Shown::content);
    if (m_notesButton->isVisible()) {
        m_notesButton->raise();  // over the page the stack shows
    }
    retranslate();
}

void PdfReaderPage::renderBody() {
    const AppLocalizations& l10n = AppLocalizations::of();
    const PdfReaderState& state = m_cubit->state();
    const PdfReaderReady* ready = std::get_if<PdfReaderReady>(&state);
    const auto* error = std::get_if<PdfReaderError>(&state);
    ReaderBodyState* body = m_frame->body();
    if (error != nullptr || (ready != nullptr && m_loadError)) {
        body->showFailure(l10n.failedToLoadPdf(), error != nullptr ? error->message : m_loadErrorDetail,
                          ReaderBodyState::FailureAction::goBack);
    } else if (ready != nullptr && m_pdf) {
        body->showContent();
    } else {
        QString loading;
        if (ready != nullptr) {
            loading = l10n.loadingPdf();
            if (m_total && *m_total > 0) {
                loading += QStringLiteral(" (%1 KB / %2 KB)...").arg(kiloBytes(m_received.value_or(0))).arg(kiloBytes(*m_total));
            }
        }
        body->showLoading(loading);
    }
}

void PdfReaderPage::retranslate() {
    renderBody();
    m_notesButton->setToolTip(AppLocalizations::of().notesTitle());
    m_frame->render();
    m_pageBar->render();
}

bool PdfReaderPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_frame->body() && event->type() == QEvent::Resize) {
        m_notesButton->placeInCorner();
    }
    return RoutePage::eventFilter(watched, event);
}

ReaderAppBarActions* PdfReaderPage::actions() const { return m_frame->actions(); }

QLineEdit* PdfReaderPage::searchField() const { return m_frame->searchBar()->field(); }

QString PdfReaderPage::errorDetail() const { return m_frame->body()->failureMessage(); }

void PdfReaderPage::openSearch() { m_cubit->toggleSearch(); }

void PdfReaderPage::searchTextChanged(const QString& text) {
    m_cubit->updateSearchText(text);
    if (!m_search) {
        return;
    }
    if (text.isEmpty()) {
        m_search->reset();
    } else {
        m_search->search(text);
    }
}

void PdfReaderPage::nextMatch() {
    if (m_search) m_search->nextMatch();
}

void PdfReaderPage::previousMatch() {
    if (m_search) m_search->previousMatch();
}

void PdfReaderPage::clearSearch() {
    if (m_search) {
        m_search->reset();
    }
    m_cubit->clearSearch();
}

void PdfReaderPage::closeSearch() { m_cubit->toggleSearch(); }

bool PdfReaderPage::handleBack() {
    if (m_notes && m_notes->handleBack()) {
        return true;
    }
    return m_frame->handleBack();
}

void PdfReaderPage::leave() { m_frame->leave(); }

void PdfReaderPage::openGoToPageDialog() {
    if (m_cubit->ready() != nullptr && !m_loadError) {
        GoToPageDialog* dialog = GoToPageDialog::showFor(*m_cubit, this);
        // The keys scroll the page again once the dialog is gone.
        connect(dialog, &QDialog::finished, this, [this] { focusViewer(); });
    }
}
