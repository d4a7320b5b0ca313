#include "features/reader/presentation/pages/pdf_reader_page.h"

#include <QAction>
#include <QDebug>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "core/navigation/router.h"
#include "core/dependency_injection/service_registry.h"
#include "core/services/external_document_coordinator.h"
#include "core/theme/app_theme.h"
#include "core/theme/icon_font.h"
#include "core/widgets/app_bar.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/floating_action_button.h"
#include "core/widgets/icon_view.h"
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
#include "features/reader/presentation/widgets/pdf_reader_app_bar_actions.h"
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
      m_initialNote(target.initialNote), m_cubit(sl.get<PdfReaderCubit>()) {
    setObjectName(QStringLiteral("pdfReaderPage"));
    m_document = target.document ? *target.document : PdfWebDocument::fromUrl(target.url.value_or(QString()));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar = new AppBar(this);
    m_bar->setBackVisible(true);
    connect(m_bar, &AppBar::backRequested, this, [this] { handleBack(); });
    auto* titleBox = new QWidget(m_bar);
    titleBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* titleLayout = new QVBoxLayout(titleBox);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(titleBox);
    m_title->setObjectName(QStringLiteral("readerTitle"));
    m_title->setProperty("role", QStringLiteral("title"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setMinimumWidth(1);
    m_title->installEventFilter(this);
    m_searchField = new QLineEdit(titleBox);
    m_searchField->setObjectName(QStringLiteral("readerSearchField"));
    m_searchField->setFrame(false);
    m_searchField->setProperty("role", QStringLiteral("bare"));
    m_clearSearch = m_searchField->addAction(QIcon(), QLineEdit::TrailingPosition);
    m_clearSearch->setVisible(false);
    connect(m_clearSearch, &QAction::triggered, this, &PdfReaderPage::clearSearchField);
    connect(m_searchField, &QLineEdit::textEdited, this, &PdfReaderPage::onSearchEdited);
    connect(m_searchField, &QLineEdit::returnPressed, this, [this] {
        if (m_search) m_search->nextMatch();
    });
    titleLayout->addWidget(m_title);
    titleLayout->addWidget(m_searchField);
    m_bar->setTitleWidget(titleBox);
    m_actions = new PdfReaderAppBarActions(m_bar);
    m_bar->setTrailingWidget(m_actions);
    connect(m_actions, &PdfReaderAppBarActions::searchRequested, this, [this] {
        m_cubit->toggleSearch();
        m_searchField->setFocus();
    });
    connect(m_actions, &PdfReaderAppBarActions::previousMatchRequested, this, [this] {
        if (m_search) m_search->previousMatch();
    });
    connect(m_actions, &PdfReaderAppBarActions::nextMatchRequested, this, [this] {
        if (m_search) m_search->nextMatch();
    });
    connect(m_actions, &PdfReaderAppBarActions::closeSearchRequested, this, &PdfReaderPage::closeSearch);
    layout->addWidget(m_bar);

    buildBody();
    layout->addWidget(m_body, 1);
    m_pageBar = new PdfPageBar(this);
    connect(m_pageBar, &PdfPageBar::previousRequested, this, [this] { m_cubit->goToPreviousPage(); });
    connect(m_pageBar, &PdfPageBar::nextRequested, this, [this] { m_cubit->goToNextPage(); });
    connect(m_pageBar, &PdfPageBar::goToPageRequested, this, &PdfReaderPage::openGoToPageDialog);
    layout->addWidget(m_pageBar);
    // Read-aloud: its player bar sits above the page bar; it stops when the page closes.
    m_readAloud = new PdfReadAloudController(
        this, layout, layout->indexOf(m_pageBar),
        {[this] { return m_viewer->isReady() ? m_pdf : nullptr; },
         [this] { return m_viewer->currentPageNumber(); },
         [this](int page) {
             if (m_viewer->isReady()) m_viewer->goToPage(page);
         }});
    connect(m_actions, &PdfReaderAppBarActions::listenRequested, m_readAloud, &PdfReadAloudController::listen);

    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        const PdfReaderReady* ready = m_cubit->ready();
        if (ready != nullptr && !ready->isSearching && !m_loadError) m_cubit->toggleSearch();
        m_searchField->setFocus();
        m_searchField->selectAll();
    });
    auto* next = new QShortcut(QKeySequence::FindNext, this);
    connect(next, &QShortcut::activated, this, [this] { if (m_search) m_search->nextMatch(); });
    auto* previous = new QShortcut(QKeySequence::FindPrevious, this);
    connect(previous, &QShortcut::activated, this, [this] { if (m_search) m_search->previousMatch(); });
    auto* goTo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this);
    connect(goTo, &QShortcut::activated, this, &PdfReaderPage::openGoToPageDialog);

    // The texts pass also sets the icons drawn in theme colours.
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &PdfReaderPage::retranslate);
    m_subscription = m_cubit->listen([this](const PdfReaderState& state) { render(state); });
    m_cubit->loadDocument(m_document.id, m_initialNote ? std::optional<int>(m_initialNote->pageNumber) : m_initialPage);
    render(m_cubit->state());
    // After the first frame, as the screen does not wait for the document.
    QTimer::singleShot(0, this, &PdfReaderPage::startLoading);
}

PdfReaderPage::~PdfReaderPage() {
    m_search.reset();
    m_cubit->close();
}

void PdfReaderPage::buildBody() {
    m_body = new QStackedWidget(this);
    m_loadingView = new QWidget(m_body);
    auto* loadingLayout = new QVBoxLayout(m_loadingView);
    loadingLayout->addStretch();
    loadingLayout->addWidget(new BusyIndicator(m_loadingView), 0, Qt::AlignHCenter);
    m_loadingLabel = new QLabel(m_loadingView);
    m_loadingLabel->setObjectName(QStringLiteral("readerLoadingText"));
    m_loadingLabel->setAlignment(Qt::AlignCenter);
    loadingLayout->addWidget(m_loadingLabel);
    loadingLayout->addStretch();
    m_body->addWidget(m_loadingView);

    m_errorView = new QWidget(m_body);
    auto* errorLayout = new QVBoxLayout(m_errorView);
    errorLayout->setContentsMargins(32, 32, 32, 32);
    errorLayout->setSpacing(12);
    errorLayout->addStretch();
    auto* icon = new IconView(MaterialIcon::errorOutline, 56, m_errorView);
    icon->setObjectName(QStringLiteral("readerErrorIcon"));
    icon->setColor(AppTheme::colors().error);
    errorLayout->addWidget(icon, 0, Qt::AlignHCenter);
    m_errorTitle = new QLabel(m_errorView);
    m_errorTitle->setObjectName(QStringLiteral("readerErrorTitle"));
    m_errorTitle->setAlignment(Qt::AlignCenter);
    QFont bold = m_errorTitle->font();
    bold.setBold(true);
    bold.setPixelSize(18);
    m_errorTitle->setFont(bold);
    errorLayout->addWidget(m_errorTitle);
    m_errorDetail = new QLabel(m_errorView);
    m_errorDetail->setObjectName(QStringLiteral("readerErrorDetail"));
    m_errorDetail->setAlignment(Qt::AlignCenter);
    m_errorDetail->setWordWrap(true);
    m_errorDetail->setProperty("role", QStringLiteral("caption"));
    errorLayout->addWidget(m_errorDetail);
    m_goBack = new QPushButton(m_errorView);
    m_goBack->setObjectName(QStringLiteral("readerGoBack"));
    connect(m_goBack, &QPushButton::clicked, this, &PdfReaderPage::leave);
    errorLayout->addWidget(m_goBack, 0, Qt::AlignHCenter);
    errorLayout->addStretch();
    m_body->addWidget(m_errorView);

    m_viewer = new PdfViewer(m_body);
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
    m_body->addWidget(m_viewer);
    m_body->installEventFilter(this);

    m_notesButton = new FloatingActionButton(MaterialIcon::note, m_body);
    m_notesButton->setObjectName(QStringLiteral("readerNotesButton"));
    m_notesButton->hide();
    connect(m_notesButton, &QAbstractButton::clicked, this, [this] {
        if (m_notes) m_notes->showSavedNotes();
    });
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
    // Google Drive links need the web resolver, which resolves them to a direct download; until
    // it is part of the program the engine fetches the address as it is, and a page that is not
    // a PDF ends in the error block.
    QCoro::connect(PdfLoader::load(m_document.path, std::move(options)), this,
                   [this](const PdfDocument::OpenResult& result) {
                       if (m_left) {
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
    // The reading keys (Page Down, arrows, Ctrl+Plus) work without a click first.
    focusViewer();
}

void PdfReaderPage::focusViewer() {
    if (m_viewer->isVisible() && !m_searchField->hasFocus()) {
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
    const auto* error = std::get_if<PdfReaderError>(&state);
    if (error != nullptr || (ready != nullptr && m_loadError)) {
        m_body->setCurrentWidget(m_errorView);
    } else if (ready != nullptr && m_pdf) {
        m_body->setCurrentWidget(m_viewer);
    } else {
        m_body->setCurrentWidget(m_loadingView);
    }
    const bool searching = ready != nullptr && ready->isSearching;
    m_title->setVisible(!searching);
    m_searchField->setVisible(searching);
    m_bar->setTitleWidgetFill(searching);
    m_pageBar->setVisible(ready != nullptr && !m_loadError);
    if (ready != nullptr) {
        m_pageBar->setPages(ready->currentPage, ready->totalPages);
        carryOutNavigation(*ready);
    }
    m_actions->setVisible(ready != nullptr);
    m_notesButton->setVisible(m_notes && m_notes->hasNotes() && !searching && m_body->currentWidget() == m_viewer);
    if (m_notesButton->isVisible()) {
        m_notesButton->raise();  // over the page the stack shows
    }
    renderActions();
    retranslate();
}

void PdfReaderPage::renderActions() {
    const PdfReaderReady* ready = m_cubit->ready();
    PdfReaderAppBarActions::Inputs inputs;
    inputs.document = m_document;
    inputs.isWebUrl = PdfLoader::isWebAddress(m_document.path);
    inputs.hasLoadError = m_loadError;
    if (ready != nullptr) {
        inputs.isSearching = ready->isSearching;
        inputs.currentMatchIndex = ready->currentMatchIndex.value_or(0);
        inputs.totalMatches = ready->totalMatches;
        inputs.searchText = ready->searchText;
    }
    m_actions->setInputs(inputs);
}

void PdfReaderPage::retranslate() {
    const AppLocalizations& l10n = AppLocalizations::of();
    elideTitle();
    m_searchField->setPlaceholderText(l10n.searchHint());
    m_clearSearch->setIcon(IconFont::icon(MaterialIcon::close, AppTheme::colors().textMuted, 18));
    m_clearSearch->setToolTip(l10n.clearSearch());
    m_errorTitle->setText(l10n.failedToLoadPdf());
    if (const auto* error = std::get_if<PdfReaderError>(&m_cubit->state())) {
        m_errorDetail->setText(error->message);
    } else {
        m_errorDetail->setText(m_loadErrorDetail);
    }
    m_goBack->setText(l10n.goBack());
    m_notesButton->setToolTip(l10n.notesTitle());
    m_goBack->setIcon(IconFont::icon(MaterialIcon::arrowBack, AppTheme::colors().onPrimary, 18));
    QString loading;
    if (m_cubit->ready() != nullptr) {
        loading = l10n.loadingPdf();
        if (m_total && *m_total > 0) {
            loading += QStringLiteral(" (%1 KB / %2 KB)...").arg(kiloBytes(m_received.value_or(0))).arg(kiloBytes(*m_total));
        }
    }
    m_loadingLabel->setText(loading);
    m_pageBar->render();
    m_actions->render();
}

void PdfReaderPage::elideTitle() {
    m_title->setText(m_title->fontMetrics().elidedText(m_document.name, Qt::ElideRight, m_title->width()));
    m_title->setToolTip(m_document.name);
}

bool PdfReaderPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_body && event->type() == QEvent::Resize) {
        m_notesButton->placeInCorner();
    }
    if (watched == m_title && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange)) {
        elideTitle();
    }
    return RoutePage::eventFilter(watched, event);
}

QString PdfReaderPage::errorDetail() const {
    return m_body->currentWidget() == m_errorView ? m_errorDetail->text() : QString();
}

void PdfReaderPage::onSearchEdited(const QString& text) {
    m_clearSearch->setVisible(!text.isEmpty());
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

void PdfReaderPage::clearSearchField() {
    m_searchField->clear();
    m_clearSearch->setVisible(false);
    if (m_search) {
        m_search->reset();
    }
    m_cubit->clearSearch();
}

void PdfReaderPage::closeSearch() {
    clearSearchField();
    m_cubit->toggleSearch();
    m_viewer->setFocus();
}

bool PdfReaderPage::handleBack() {
    if (m_notes && m_notes->handleBack()) {
        return true;
    }
    const PdfReaderReady* ready = m_cubit->ready();
    if (ready != nullptr && ready->isSearching) {
        closeSearch();
        return true;
    }
    leave();
    return true;
}

void PdfReaderPage::leave() {
    if (m_isExternal && sl.isRegistered<ExternalDocumentCoordinator>()) {
        sl.get<ExternalDocumentCoordinator>()->finishExternalActivity();
        return;
    }
    m_left = true;
    Router& router = Router::of();
    if (router.canPop() && router.topScreen() == this) {
        router.pop();
    } else {
        router.go(QStringLiteral("/home"));
    }
}

void PdfReaderPage::openGoToPageDialog() {
    if (m_cubit->ready() != nullptr && !m_loadError) {
        GoToPageDialog* dialog = GoToPageDialog::showFor(*m_cubit, this);
        // The keys scroll the page again once the dialog is gone.
        connect(dialog, &QDialog::finished, this, [this] { focusViewer(); });
    }
}
