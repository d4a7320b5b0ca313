#pragma once

#include <QString>

#include <optional>

#include "core/documents/document_entity.h"
#include "core/documents/library_content_search.h"
#include "core/documents/note_entity.h"

enum class ReaderKind { pdf, word, excel, unsupported };

// A search the reader runs as soon as the document is open, showing the match at `at` (from
// the library's content search) or else the first one.
struct ReaderSearchRequest {
    QString query;
    ContentLocation at;

    friend bool operator==(const ReaderSearchRequest&, const ReaderSearchRequest&) = default;
};

// Which reader the "/reader" route shows, and what it is given.
struct ReaderTarget {
    ReaderKind kind = ReaderKind::unsupported;
    std::optional<DocumentEntity> document{};
    std::optional<QString> url{};
    std::optional<int> initialPage{};
    std::optional<NoteEntity> initialNote{};
    std::optional<ReaderSearchRequest> initialSearch{};
    bool isExternal = false;
    QString unsupportedMessage{};  // for ReaderKind::unsupported

    friend bool operator==(const ReaderTarget&, const ReaderTarget&) = default;
};
