#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/bloc/cubit.h"
#include "features/reader/excel/excel_reader_state.h"
#include "features/reader/frame/reader_download.h"

namespace sheets {
struct ReadResult;
}

class AnalyticsService;

// What downloading a spreadsheet from the web gave: the downloaded file or the failure's text.
struct ExcelWebResolution {
    bool isSuccess = false;
    std::optional<QString> file;
    QString filename;
    QString errorMessage;
    std::optional<QString> reason;
    bool isCsv = false;
};

// Downloads a web address to a temporary file, calling onProgress(received, total) as bytes
// arrive; stops (and finishes as a failure) once `context` goes away. The web resolver service
// plugs in here.
using ExcelWebResolver = std::function<QCoro::Task<ExcelWebResolution>(
    const QString& address, const AppLocalizations& texts, std::function<void(qint64, qint64)> onProgress,
    QPointer<QObject> context)>;

// The spreadsheet reader's state: loading a file or a download, the parsed workbook or CSV
// rows, the current sheet and the search across all sheets. Parsing runs on a worker thread;
// everything else on the UI thread. One per reader screen.
class ExcelReaderBloc : public Cubit<ExcelReaderState> {
public:
    static constexpr const char* kReadFailurePrefix = "Failed to read Excel document: ";

    // `resolver` may be empty: web addresses then fail with a retry. `analytics` may be null.
    explicit ExcelReaderBloc(ExcelWebResolver resolver = {}, std::shared_ptr<AnalyticsService> analytics = nullptr);
    ~ExcelReaderBloc() override;

    void add(const ExcelReaderEvent& event);
    // Stops a running download and deletes a downloaded file, then closes.
    void close() override;

    const ExcelReaderSuccess* success() const { return std::get_if<ExcelReaderSuccess>(&state()); }
    // The downloaded temporary file (none for files on disk).
    const std::optional<QString>& temporaryFile() const { return m_temporaryFile; }

    // Every cell of every sheet (the CSV rows) whose text holds the trimmed query, ignoring case.
    static QList<ExcelSearchMatch> performSearch(const ExcelReaderSuccess& state, const QString& query);

private:
    QCoro::Task<void> load(ExcelReaderLoadRequested event);
    struct Parse {
        DocumentEntity document;
        QString path;
        bool isCsv = false;
        bool isFromUrl = false;
        std::optional<QString> originalUrl;
    };
    void emitParsed(const Parse& parse, const sheets::ReadResult& result);
    void onSearchQueryChanged(const QString& query);
    void moveMatch(int step);
    void cleanupTempFile();

    ExcelWebResolver m_resolver;
    std::shared_ptr<AnalyticsService> m_analytics;
    std::optional<QString> m_temporaryFile;
    ReaderDownload m_download;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
