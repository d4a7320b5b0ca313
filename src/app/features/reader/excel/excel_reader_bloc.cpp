#include "features/reader/excel/excel_reader_bloc.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include "core/services/analytics_service.h"
#include "core/utils/worker_task.h"
#include "l10n/app_localizations.h"
#include "sheets/spreadsheet_reader.h"

namespace {

bool isWebAddress(const QString& source) {
    return source.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           source.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

bool hasCsvExtension(const QString& path) { return path.toLower().endsWith(QLatin1String(".csv")); }

QString extensionFor(const QString& name, bool isCsv) {
    if (isCsv) return QStringLiteral("csv");
    return name.toLower().endsWith(QLatin1String(".xls")) ? QStringLiteral("xls") : QStringLiteral("xlsx");
}

}  // namespace

ExcelReaderBloc::ExcelReaderBloc(ExcelWebResolver resolver, std::shared_ptr<AnalyticsService> analytics)
    : Cubit<ExcelReaderState>(ExcelReaderInitial{}), m_resolver(std::move(resolver)), m_analytics(std::move(analytics)) {}

ExcelReaderBloc::~ExcelReaderBloc() {
    *m_alive = false;
    m_download.stop();
    cleanupTempFile();
}

void ExcelReaderBloc::close() {
    m_download.stop();
    cleanupTempFile();
    Cubit<ExcelReaderState>::close();
}

void ExcelReaderBloc::add(const ExcelReaderEvent& event) {
    if (isClosed()) {
        return;
    }
    if (const auto* load = std::get_if<ExcelReaderLoadRequested>(&event)) {
        m_download.beginLoad();
        this->load(*load);  // runs on by itself; a newer load or the end of the bloc drops its outcome
        return;
    }
    if (const auto* progress = std::get_if<ExcelReaderDownloadProgressUpdated>(&event)) {
        if (std::holds_alternative<ExcelReaderLoading>(state())) {
            emit(ExcelReaderLoading{true, progress->receivedBytes, progress->totalBytes});
        }
        return;
    }
    if (std::holds_alternative<ExcelReaderCloseRequested>(event)) {
        m_download.stop();
        cleanupTempFile();
        return;
    }
    const ExcelReaderSuccess* current = success();
    if (current == nullptr) {
        return;
    }
    if (const auto* change = std::get_if<ExcelReaderSheetChanged>(&event)) {
        const int count = int(current->sheetNames.size());
        if (change->sheetIndex < 0 || change->sheetIndex >= count) {
            return;
        }
        if (m_analytics) {
            m_analytics->trackReaderPageChanged(QStringLiteral("excel"), change->sheetIndex + 1, count);
        }
        emit(current->copyWith({.currentSheetIndex = change->sheetIndex}));
    } else if (const auto* query = std::get_if<ExcelReaderSearchQueryChanged>(&event)) {
        onSearchQueryChanged(query->query);
    } else if (std::holds_alternative<ExcelReaderSearchNext>(event)) {
        moveMatch(1);
    } else if (std::holds_alternative<ExcelReaderSearchPrevious>(event)) {
        moveMatch(-1);
    } else if (const auto* chosen = std::get_if<ExcelReaderSearchMatchSelected>(&event)) {
        if (chosen->index >= 0 && chosen->index < current->totalMatches()) {
            emit(current->copyWith({.currentSheetIndex = current->searchMatches[chosen->index].sheetIndex,
                                    .currentMatchIndex = chosen->index}));
        }
    } else if (std::holds_alternative<ExcelReaderSearchToggled>(event)) {
        ExcelReaderSuccess::Changes changes{.isSearching = !current->isSearching, .currentMatchIndex = 0};
        if (current->isSearching) {
            changes.searchQuery = QString();
            changes.searchMatches = QList<ExcelSearchMatch>();
        }
        emit(current->copyWith(changes));
    } else if (std::holds_alternative<ExcelReaderSearchCleared>(event)) {
        emit(current->copyWith(
            {.searchQuery = QString(), .searchMatches = QList<ExcelSearchMatch>(), .currentMatchIndex = 0}));
    }
}

QCoro::Task<void> ExcelReaderBloc::load(ExcelReaderLoadRequested event) {
    const std::weak_ptr<bool> alive = m_alive;
    const int generation = m_download.generation();
    const AppLocalizations& texts = event.localizations ? *event.localizations : AppLocalizations::of();
    const QString source = event.source.trimmed();
    Parse parse;
    if (event.isUrl || isWebAddress(source)) {
        emit(ExcelReaderLoading{true, 0, 0});
        if (!m_resolver) {
            // Web documents need the resolver service; without it the address cannot be fetched.
            emit(ExcelReaderFailure{texts.failedToLoadExcel(), true, std::nullopt});
            co_return;
        }
        // Each awaited call on a line of its own: no temporaries in the awaiting expression.
        std::function<void(qint64, qint64)> onProgress = [this, alive](qint64 received, qint64 total) {
            if (alive.lock() && !isClosed()) add(ExcelReaderDownloadProgressUpdated{received, total});
        };
        QCoro::Task<ExcelWebResolution> download = m_resolver(source, texts, onProgress, m_download.startContext());
        const ExcelWebResolution result = co_await download;
        if (alive.expired() || !m_download.isCurrent(generation) || isClosed()) {
            if (result.file) QFile::remove(*result.file);
            co_return;
        }
        if (!result.isSuccess || !result.file) {
            emit(ExcelReaderFailure{result.errorMessage.isEmpty() ? texts.failedToLoadExcel() : result.errorMessage,
                                    true, result.reason});
            co_return;
        }
        cleanupTempFile();
        m_temporaryFile = result.file;
        const QFileInfo info(*result.file);
        DocumentEntity document;
        document.id = source;
        document.name = result.filename.isEmpty() ? info.fileName() : result.filename;
        document.path = *result.file;
        document.type = DocumentType::excel;
        document.extension = extensionFor(document.name, result.isCsv);
        document.size = info.exists() ? info.size() : 0;
        document.modified = QDateTime::currentDateTime();
        parse = Parse{document, *result.file, result.isCsv, true, source};
    } else {
        if (!QFileInfo(source).isFile()) {
            emit(ExcelReaderFailure{texts.fileNotFound(), false, std::nullopt});
            co_return;
        }
        emit(ExcelReaderLoading{false, 0, 0});
        const bool isCsv = hasCsvExtension(source);
        DocumentEntity document;
        if (event.document) {
            document = *event.document;
        } else {
            const QFileInfo info(source);
            document.id = source;
            document.path = source;
            document.name = info.fileName();
            document.type = DocumentType::excel;
            document.extension = extensionFor(source, isCsv);
            document.size = info.size();
            document.modified = QDateTime::currentDateTime();
        }
        parse = Parse{document, source, isCsv, false, std::nullopt};
    }
    parse.isCsv = parse.isCsv || hasCsvExtension(parse.path);
    // Parsing a large file takes a while: off the UI thread, so the window keeps painting.
    const QString path = parse.path;
    const bool csv = parse.isCsv;
    std::function<sheets::ReadResult()> work = [path, csv] {
        return csv ? sheets::readCsv(path) : sheets::readWorkbook(path);
    };
    QCoro::Task<sheets::ReadResult> reading = runOnWorker(work);
    const sheets::ReadResult read = co_await reading;
    if (alive.expired() || !m_download.isCurrent(generation) || isClosed()) {
        co_return;
    }
    emitParsed(parse, read);
}

void ExcelReaderBloc::emitParsed(const Parse& parse, const sheets::ReadResult& result) {
    if (!result.ok()) {
        qWarning().noquote() << "Excel read failed:" << result.error;
        emit(ExcelReaderFailure{QString::fromLatin1(kReadFailurePrefix) + result.error, parse.isFromUrl, std::nullopt});
        return;
    }
    if (m_analytics) {
        m_analytics->trackReaderSessionStarted(QStringLiteral("excel"), parse.isFromUrl ? QStringLiteral("url")
                                                                                         : QStringLiteral("local"));
    }
    ExcelReaderSuccess success;
    success.document = parse.document;
    success.file = parse.path;
    success.isFromUrl = parse.isFromUrl;
    success.originalUrl = parse.originalUrl;
    success.isCsv = parse.isCsv;
    if (parse.isCsv) {
        success.csvRows = result.workbook;
        success.sheetNames = QStringList{QStringLiteral("Sheet1")};
    } else {
        success.workbook = result.workbook;
        success.sheetNames = result.workbook->sheetNames();
    }
    emit(success);
}

QList<ExcelSearchMatch> ExcelReaderBloc::performSearch(const ExcelReaderSuccess& state, const QString& query) {
    QList<ExcelSearchMatch> matches;
    const std::shared_ptr<const sheets::Workbook>& book = state.isCsv ? state.csvRows : state.workbook;
    if (!book || query.trimmed().isEmpty()) {
        return matches;
    }
    const std::vector<sheets::CellMatch> found = sheets::search(*book, query);
    matches.reserve(qsizetype(found.size()));
    for (const sheets::CellMatch& match : found) {
        // Sheets are searched by name, so a name without a sheet takes no part.
        const int index = state.isCsv ? 0 : match.sheetIndex;
        if (!state.isCsv && (index >= state.sheetNames.size() || state.workbook->sheet(state.sheetNames[index]) !=
                                                                     &state.workbook->sheets[std::size_t(index)])) {
            continue;
        }
        matches.append(ExcelSearchMatch{index, state.sheetNames.value(index), match.row, match.column,
                                        book->pool->text(match.text)});
    }
    return matches;
}

void ExcelReaderBloc::onSearchQueryChanged(const QString& query) {
    const ExcelReaderSuccess& current = *success();
    QList<ExcelSearchMatch> matches = performSearch(current, query);
    ExcelReaderSuccess::Changes changes{.searchQuery = query, .currentMatchIndex = 0};
    if (!matches.isEmpty()) {
        changes.currentSheetIndex = matches.front().sheetIndex;
    }
    changes.searchMatches = std::move(matches);
    emit(current.copyWith(changes));
}

void ExcelReaderBloc::moveMatch(int step) {
    const ExcelReaderSuccess& current = *success();
    const int n = current.totalMatches();
    if (n == 0) {
        return;
    }
    const int index = ((current.currentMatchIndex + step) % n + n) % n;
    emit(current.copyWith({.currentSheetIndex = current.searchMatches[index].sheetIndex, .currentMatchIndex = index}));
}

void ExcelReaderBloc::cleanupTempFile() {
    if (m_temporaryFile) {
        if (QFile::exists(*m_temporaryFile) && !QFile::remove(*m_temporaryFile)) {
            qDebug().noquote() << "Could not delete the downloaded file" << *m_temporaryFile;
        }
        m_temporaryFile.reset();
    }
}
