#pragma once

#include <QString>

#include <optional>

#include "core/documents/document_entity.h"
#include "core/documents/note_entity.h"

enum class ReaderKind { pdf, word, excel, unsupported };

// Which reader the "/reader" route shows, and what it is given.
struct ReaderTarget {
    ReaderKind kind = ReaderKind::unsupported;
    std::optional<DocumentEntity> document;
    std::optional<QString> url;
    std::optional<int> initialPage;
    std::optional<NoteEntity> initialNote;
    bool isExternal = false;
    QString unsupportedMessage;  // for ReaderKind::unsupported

    friend bool operator==(const ReaderTarget&, const ReaderTarget&) = default;
};
