#pragma once

#include <QString>

#include <optional>
#include <variant>

#include "core/documents/document_entity.h"

class AppLocalizations;

// Events of the Word reader's state holder.
struct WordReaderLoadRequested {
    QString source;  // a file path or a web address
    bool isUrl = false;
    const AppLocalizations* localizations = nullptr;
    friend bool operator==(const WordReaderLoadRequested&, const WordReaderLoadRequested&) = default;
};
struct WordReaderDownloadProgressUpdated {
    qint64 receivedBytes = 0;
    qint64 totalBytes = 0;
    friend bool operator==(const WordReaderDownloadProgressUpdated&, const WordReaderDownloadProgressUpdated&) = default;
};
struct WordReaderSearchToggled {
    friend bool operator==(const WordReaderSearchToggled&, const WordReaderSearchToggled&) = default;
};
struct WordReaderSearchQueryChanged {
    QString query;
    friend bool operator==(const WordReaderSearchQueryChanged&, const WordReaderSearchQueryChanged&) = default;
};
struct WordReaderSearchMatchUpdated {
    int currentMatchIndex = 0;
    int totalMatches = 0;
    friend bool operator==(const WordReaderSearchMatchUpdated&, const WordReaderSearchMatchUpdated&) = default;
};
struct WordReaderSearchCleared {
    friend bool operator==(const WordReaderSearchCleared&, const WordReaderSearchCleared&) = default;
};
struct WordReaderCloseRequested {
    friend bool operator==(const WordReaderCloseRequested&, const WordReaderCloseRequested&) = default;
};
using WordReaderEvent =
    std::variant<WordReaderLoadRequested, WordReaderDownloadProgressUpdated, WordReaderSearchToggled,
                 WordReaderSearchQueryChanged, WordReaderSearchMatchUpdated, WordReaderSearchCleared,
                 WordReaderCloseRequested>;

// States.
struct WordReaderInitial {
    friend bool operator==(const WordReaderInitial&, const WordReaderInitial&) = default;
};
struct WordReaderLoading {
    qint64 receivedBytes = 0;
    qint64 totalBytes = 0;
    friend bool operator==(const WordReaderLoading&, const WordReaderLoading&) = default;
};
struct WordReaderSuccess {
    DocumentEntity document;
    QString file;  // the local file shown
    bool isFromUrl = false;
    bool isSearching = false;
    QString searchQuery;
    int currentMatchIndex = 0;
    int totalMatches = 0;

    WordReaderSuccess copyWith(std::optional<bool> isSearching, std::optional<QString> searchQuery,
                               std::optional<int> currentMatchIndex, std::optional<int> totalMatches) const;
    friend bool operator==(const WordReaderSuccess&, const WordReaderSuccess&) = default;
};
struct WordReaderUnsupportedFormat {
    DocumentEntity document;
    friend bool operator==(const WordReaderUnsupportedFormat&, const WordReaderUnsupportedFormat&) = default;
};
struct WordReaderFailure {
    QString message;
    bool canRetry = false;
    friend bool operator==(const WordReaderFailure&, const WordReaderFailure&) = default;
};
using WordReaderState =
    std::variant<WordReaderInitial, WordReaderLoading, WordReaderSuccess, WordReaderUnsupportedFormat, WordReaderFailure>;
