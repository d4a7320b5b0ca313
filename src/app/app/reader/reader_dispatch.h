#pragma once

#include <QDateTime>
#include <QVariant>

#include <functional>

#include "core/reader/reader_target.h"

// Reads the "/reader" route's argument (a DocumentEntity, a web link as text, or a map with
// "document", "url", "initialPage", "initialNote", "initialSearch", "isExternal") and chooses
// the reader from the file's extension, its type, or the link. Anything unreadable leads to the
// unsupported screen.
class ReaderDispatch {
public:
    static constexpr const char* kFormatNotSupported = "Format not supported yet.";
    static constexpr const char* kUnsupportedFormat = "Unsupported document format.";

    static ReaderTarget resolve(const QVariant& argument,
                                const std::function<QDateTime()>& now = &QDateTime::currentDateTime);
};
