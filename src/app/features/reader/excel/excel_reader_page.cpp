#include "features/reader/excel/excel_reader_page.h"

#include <utility>

#include <QDebug>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/dependency_injection/service_registry.h"
#include "core/documents/recent_documents_recorder.h"
#include "core/theme/app_theme.h"
#include "core/utils/optional_analytics.h"
#include "features/reader/excel/excel_grid_view.h"
#include "features/reader/excel/excel_reader_bloc.h"
#include "features/reader/frame/reader_app_bar_actions.h"
#include "features/reader/frame/reader_body_state.h"
#include "features/reader/frame/reader_document_actions.h"
#include "features/reader/frame/reader_frame.h"
#include "features/reader/frame/reader_search_bar.h"
#include "l10n/app_localizations.h"

namespace {

bool isRemote(const ReaderTarget& target, const DocumentEntity& document) {
    return target.url.has_value() || document.path.startsWith(QLatin1String("http://")) ||
           document.path.startsWith(QLatin1String("https://"));
}

DocumentEntity documentFor(const ReaderTarget& target) {
    if (target.document) return *target.document;
    DocumentEntity document;
    document.id = document.path = target.url.value_or(QString());
    document.name = document.path.section(QLatin1Char('/'), -1);
    document.type = DocumentType::excel;
    return document;
}

}  // namespace

ExcelReaderPage::ExcelReaderPage(const ReaderTarget& target, std::shared_ptr<ExcelReaderBloc> bloc, QWidget* parent)
    : RoutePage(parent), m_document(documentFor(target)), m_url(target.url), m_isExternal(target.isExternal),
      m_bloc(std::move(bloc)), m_initialSearch(target.initialSearch) {
    setObjectName(QStringLiteral("excelReaderPage"));
    if (!m_bloc) {
        // Web documents need the resolver; the registry's bloc carries it once it is registered.
        m_bloc = sl.isRegistered<ExcelReaderBloc>() ? sl.get<ExcelReaderBloc>()
                                                    : std::make_shared<ExcelReaderBloc>(ExcelWebResolver{},
                                                                                        analyticsIfRegistered());
    }
    m_frame = ReaderFrame::fill(this, this, m_document, m_isExternal, ReaderAppBarActions::DocumentActionsStyle::buttons);

    m_content = new QWidget(m_frame->body());
    m_content->setObjectName(QStringLiteral("excelContent"));
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_tabs = new QTabBar(m_content);
    m_tabs->setObjectName(QStringLiteral("excelSheetTabs"));
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setExpanding(false);
    m_tabs->setDocumentMode(true);
    m_tabs->setElideMode(Qt::ElideNone);
    m_tabs->addTab(QString());  // one tab until the workbook is known
    m_tabs->hide();
    connect(m_tabs, &QTabBar::currentChanged, this, &ExcelReaderPage::onTabChanged);
    column->addWidget(m_tabs);
    m_pages = new QStackedWidget(m_content);
    m_empty = new QLabel(m_pages);
    m_empty->setObjectName(QStringLiteral("excelEmptyMessage"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_pages->addWidget(m_empty);
    column->addWidget(m_pages, 1);
    m_frame->body()->setContent(m_content);
    connect(m_frame->body(), &ReaderBodyState::retryRequested, this, [this] { requestLoad(true); });

    if (sl.isRegistered<RecentDocumentsRecorder>()) {
        try {
            sl.get<RecentDocumentsRecorder>()->addRecent(m_document);
        } catch (const std::exception& error) {
            qWarning().noquote() << "Recording the recent document failed:" << error.what();
        }
    }
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &ExcelReaderPage::retranslate);
    m_subscription = m_bloc->listen([this](const ExcelReaderState& state) { render(state); });
    render(m_bloc->state());
    requestLoad(false);
}

ExcelReaderPage::~ExcelReaderPage() {
    m_subscription.cancel();
    m_frame->setSearch(nullptr);
    m_bloc->close();
}

void ExcelReaderPage::requestLoad(bool retry) {
    ExcelReaderLoadRequested event;
    event.source = m_url.value_or(m_document.path);
    event.isUrl = retry || isRemote(ReaderTarget{.url = m_url}, m_document);
    if (!retry) event.document = m_document;
    m_bloc->add(event);
}

void ExcelReaderPage::carryOutInitialSearch(const ExcelReaderSuccess& success) {
    if (m_initialSearch) {
        m_initialCell = std::exchange(m_initialSearch, std::nullopt);
        // Renders again (the bloc answers at once); the cell is chosen below in that pass.
        m_frame->runSearch(m_initialCell->query);
        return;
    }
    if (!m_initialCell || success.searchQuery != m_initialCell->query) {
        return;
    }
    const ContentLocation at = std::exchange(m_initialCell, std::nullopt)->at;
    if (at.row < 0 || at.column < 0) {
        return;  // the first match is current already
    }
    for (int i = 0; i < success.totalMatches(); ++i) {
        const ExcelSearchMatch& match = success.searchMatches.at(i);
        const bool sameSheet = success.isCsv || at.sheet < 0 || match.sheetIndex == at.sheet;
        if (sameSheet && match.rowIndex == at.row && match.columnIndex == at.column) {
            if (i != success.currentMatchIndex) {
                m_bloc->add(ExcelReaderSearchMatchSelected{i});
            }
            return;
        }
    }
}

ExcelGridView* ExcelReaderPage::gridAt(int index) const {
    return index >= 0 && std::size_t(index) < m_grids.size() ? m_grids[std::size_t(index)].data() : nullptr;
}

QString ExcelReaderPage::emptyText() const {
    if (m_pages->currentWidget() == m_empty) return m_empty->text();
    if (auto* grid = qobject_cast<ExcelGridView*>(m_pages->currentWidget()); grid && !grid->table()) {
        return grid->emptyLabel()->text();
    }
    return QString();
}

void ExcelReaderPage::render(const ExcelReaderState& state) {
    renderBody();
    const auto* success = std::get_if<ExcelReaderSuccess>(&state);
    ReaderSearchState search;
    if (success) {
        search.isSearching = success->isSearching;
        search.text = success->searchQuery;
        search.totalMatches = success->totalMatches();
        search.currentMatch = success->currentMatch() ? success->currentMatchIndex : -1;
        m_frame->showDocument(success->document, success->isFromUrl);
        m_frame->actions()->setOriginalUrl(success->originalUrl);
        showSuccess(*success);
    }
    m_frame->setSearchState(search);
    if (success) {
        carryOutInitialSearch(*success);
    }
    m_frame->setActionsVisible(success != nullptr);
    m_frame->setActionsBlocked(success == nullptr);
}

void ExcelReaderPage::renderBody() {
    const AppLocalizations& l10n = AppLocalizations::of();
    const ExcelReaderState& state = m_bloc->state();
    ReaderBodyState* body = m_frame->body();
    if (const auto* loading = std::get_if<ExcelReaderLoading>(&state); loading && loading->isDownloading) {
        const int percent = loading->progressPercent();
        body->showLoading(percent < 1 ? l10n.downloadingExcel() : l10n.downloadingExcelProgress(percent));
    } else if (const auto* failure = std::get_if<ExcelReaderFailure>(&state)) {
        body->showFailure(l10n.failedToLoadDocument(), failure->message,
                          failure->canRetry ? ReaderBodyState::FailureAction::retry
                                            : ReaderBodyState::FailureAction::goBack);
    } else if (std::holds_alternative<ExcelReaderSuccess>(state)) {
        body->showContent();
    } else {
        body->showLoading(l10n.loadingPages());
    }
}

void ExcelReaderPage::showSuccess(const ExcelReaderSuccess& success) {
    const AppLocalizations& l10n = AppLocalizations::of();
    const std::shared_ptr<const sheets::Workbook>& book = success.isCsv ? success.csvRows : success.workbook;
    const bool newBook = book != m_shownBook;
    if (newBook) {
        // A new document: drop the grids of the previous one.
        m_shownBook = book;
        for (QPointer<ExcelGridView>& grid : m_grids) {
            delete grid.data();
        }
        m_grids.assign(success.isCsv ? 1 : std::size_t(success.sheetNames.size()), nullptr);
    }
    if (success.isCsv) {
        m_tabs->hide();
        showSheet(0);
    } else if (success.sheetNames.isEmpty()) {
        m_tabs->hide();
        m_empty->setText(l10n.workbookEmpty());
        m_pages->setCurrentWidget(m_empty);
    } else {
        ensureTabs(int(success.sheetNames.size()), success.currentSheetIndex);
        m_updatingTabs = true;
        for (int i = 0; i < success.sheetNames.size(); ++i) {
            m_tabs->setTabText(i, success.sheetNames[i]);
        }
        if (m_tabs->currentIndex() != success.currentSheetIndex) {
            m_tabs->setCurrentIndex(success.currentSheetIndex);
        }
        m_updatingTabs = false;
        m_tabs->show();
        showSheet(success.currentSheetIndex);
    }
    updateMatches(success);
    if (newBook) {
        m_frame->focusContent();
    }
}

void ExcelReaderPage::ensureTabs(int count, int index) {
    if (m_tabs->count() == count) {
        return;
    }
    m_updatingTabs = true;
    while (m_tabs->count() > 0) m_tabs->removeTab(m_tabs->count() - 1);
    for (int i = 0; i < std::max(count, 1); ++i) m_tabs->addTab(QString());
    m_tabs->setCurrentIndex(index >= 0 && index < count ? index : 0);
    m_updatingTabs = false;
}

void ExcelReaderPage::showSheet(int index) {
    const ExcelReaderSuccess* success = m_bloc->success();
    if (!success || index < 0 || std::size_t(index) >= m_grids.size()) {
        return;
    }
    const QString emptyMessage = AppLocalizations::of().sheetEmpty();
    QPointer<ExcelGridView>& grid = m_grids[std::size_t(index)];
    if (!grid) {
        const sheets::Sheet* sheet = success->sheetAt(index);
        if (success->isCsv) {
            grid = new ExcelTableView(success->csvRows, emptyMessage, m_pages);
        } else {
            grid = new ExcelSheetView(success->workbook, sheet, index, emptyMessage, m_pages);
            grid->setObjectName(QStringLiteral("excel_sheet_%1_%2").arg(index).arg(success->sheetNames[index]));
        }
        m_pages->addWidget(grid);
        grid->setMatches(success->searchMatches, success->currentMatch());
    }
    m_pages->setCurrentWidget(grid);
    m_content->setFocusProxy(grid);
}

void ExcelReaderPage::updateMatches(const ExcelReaderSuccess& success) {
    const std::optional<ExcelSearchMatch> current = success.currentMatch();
    for (const QPointer<ExcelGridView>& grid : m_grids) {
        if (grid) grid->setMatches(success.searchMatches, current);
    }
}

void ExcelReaderPage::onTabChanged(int index) {
    if (m_updatingTabs) {
        return;
    }
    const ExcelReaderSuccess* success = m_bloc->success();
    if (success && !success->isCsv && index >= 0 && index != success->currentSheetIndex) {
        m_bloc->add(ExcelReaderSheetChanged{index});
    }
}

void ExcelReaderPage::retranslate() {
    renderBody();
    const AppLocalizations& l10n = AppLocalizations::of();
    for (const QPointer<ExcelGridView>& grid : m_grids) {
        if (grid) grid->setEmptyMessage(l10n.sheetEmpty());
    }
    if (const ExcelReaderSuccess* success = m_bloc->success(); success && !success->isCsv && success->sheetNames.isEmpty()) {
        m_empty->setText(l10n.workbookEmpty());
    }
    m_frame->render();
}

void ExcelReaderPage::openSearch() { m_bloc->add(ExcelReaderSearchToggled{}); }

void ExcelReaderPage::searchTextChanged(const QString& text) { m_bloc->add(ExcelReaderSearchQueryChanged{text}); }

void ExcelReaderPage::nextMatch() { m_bloc->add(ExcelReaderSearchNext{}); }

void ExcelReaderPage::previousMatch() { m_bloc->add(ExcelReaderSearchPrevious{}); }

void ExcelReaderPage::clearSearch() { m_bloc->add(ExcelReaderSearchCleared{}); }

void ExcelReaderPage::closeSearch() {
    if (const ExcelReaderSuccess* success = m_bloc->success(); success && success->isSearching) {
        m_bloc->add(ExcelReaderSearchToggled{});
    }
}

bool ExcelReaderPage::handleBack() { return m_frame->handleBack(); }
