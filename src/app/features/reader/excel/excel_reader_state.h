#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <variant>

#include "core/documents/document_entity.h"
#include "sheets/cell_store.h"

class AppLocalizations;

// One cell whose text contains the search query.
struct ExcelSearchMatch {
    int sheetIndex = 0;
    QString sheetName;
    int rowIndex = 0;
    int columnIndex = 0;
    QString cellText;

    friend bool operator==(const ExcelSearchMatch&, const ExcelSearchMatch&) = default;
};

// Events of ExcelReaderBloc.
struct ExcelReaderLoadRequested {
    QString source;  // a file path or a web address
    bool isUrl = false;
    const AppLocalizations* localizations = nullptr;  // none: the current texts
    std::optional<DocumentEntity> document;
    friend bool operator==(const ExcelReaderLoadRequested&, const ExcelReaderLoadRequested&) = default;
};
struct ExcelReaderDownloadProgressUpdated {
    qint64 receivedBytes = 0;
    qint64 totalBytes = 0;
    friend bool operator==(const ExcelReaderDownloadProgressUpdated&, const ExcelReaderDownloadProgressUpdated&) = default;
};
struct ExcelReaderSheetChanged {
    int sheetIndex = 0;
    friend bool operator==(const ExcelReaderSheetChanged&, const ExcelReaderSheetChanged&) = default;
};
struct ExcelReaderSearchToggled {
    friend bool operator==(const ExcelReaderSearchToggled&, const ExcelReaderSearchToggled&) = default;
};
struct ExcelReaderSearchQueryChanged {
    QString query;
    friend bool operator==(const ExcelReaderSearchQueryChanged&, const ExcelReaderSearchQueryChanged&) = default;
};
struct ExcelReaderSearchNext {
    friend bool operator==(const ExcelReaderSearchNext&, const ExcelReaderSearchNext&) = default;
};
struct ExcelReaderSearchPrevious {
    friend bool operator==(const ExcelReaderSearchPrevious&, const ExcelReaderSearchPrevious&) = default;
};
// Makes one match of the search the current one (a search handed to the reader on opening).
struct ExcelReaderSearchMatchSelected {
    int index = 0;
    friend bool operator==(const ExcelReaderSearchMatchSelected&, const ExcelReaderSearchMatchSelected&) = default;
};
struct ExcelReaderSearchCleared {
    friend bool operator==(const ExcelReaderSearchCleared&, const ExcelReaderSearchCleared&) = default;
};
struct ExcelReaderCloseRequested {
    friend bool operator==(const ExcelReaderCloseRequested&, const ExcelReaderCloseRequested&) = default;
};

using ExcelReaderEvent =
    std::variant<ExcelReaderLoadRequested, ExcelReaderDownloadProgressUpdated, ExcelReaderSheetChanged,
                 ExcelReaderSearchToggled, ExcelReaderSearchQueryChanged, ExcelReaderSearchNext,
                 ExcelReaderSearchPrevious, ExcelReaderSearchMatchSelected, ExcelReaderSearchCleared,
                 ExcelReaderCloseRequested>;

// States of ExcelReaderBloc.
struct ExcelReaderInitial {
    friend bool operator==(const ExcelReaderInitial&, const ExcelReaderInitial&) = default;
};

struct ExcelReaderLoading {
    bool isDownloading = false;
    qint64 receivedBytes = 0;
    qint64 totalBytes = 0;
    int progressPercent() const;
    friend bool operator==(const ExcelReaderLoading&, const ExcelReaderLoading&) = default;
};

struct ExcelReaderFailure {
    QString message;
    bool canRetry = false;
    std::optional<QString> reason;  // the web resolver's failure reason
    friend bool operator==(const ExcelReaderFailure&, const ExcelReaderFailure&) = default;
};

struct ExcelReaderSuccess {
    struct Changes {
        std::optional<int> currentSheetIndex{};
        std::optional<bool> isSearching{};
        std::optional<QString> searchQuery{};
        std::optional<QList<ExcelSearchMatch>> searchMatches{};
        std::optional<int> currentMatchIndex{};
    };

    DocumentEntity document;
    QString file;  // the local file read
    bool isFromUrl = false;
    std::optional<QString> originalUrl;
    bool isCsv = false;
    // CSV: its rows as the one sheet of a workbook (fields stay texts); workbooks: the workbook.
    std::shared_ptr<const sheets::Workbook> csvRows;
    std::shared_ptr<const sheets::Workbook> workbook;
    QStringList sheetNames;
    int currentSheetIndex = 0;
    bool isSearching = false;
    QString searchQuery;
    QList<ExcelSearchMatch> searchMatches;
    int currentMatchIndex = 0;

    int totalMatches() const { return int(searchMatches.size()); }
    std::optional<ExcelSearchMatch> currentMatch() const;
    // The sheet the grid shows for a sheet index (the CSV rows for CSV); null when absent.
    const sheets::Sheet* sheetAt(int index) const;
    ExcelReaderSuccess copyWith(const Changes& changes) const;
    friend bool operator==(const ExcelReaderSuccess&, const ExcelReaderSuccess&) = default;
};

using ExcelReaderState = std::variant<ExcelReaderInitial, ExcelReaderLoading, ExcelReaderSuccess, ExcelReaderFailure>;
