#pragma once

#include <QString>

#include "boxstore/value.h"

// Box keys made from record ids. A frame holds text keys of at most 255 UTF-8 bytes, but document
// ids are absolute paths or web links and can be longer.
class BoxKeys {
public:
    static constexpr qsizetype kMaxTextKeyBytes = boxstore::Key::kMaxTextKeyBytes;
    // Prefix of a digest key. No absolute path or web link begins with "~".
    static constexpr const char* kDigestPrefix = "~sha256:";

    // An id of up to 255 UTF-8 bytes is its own key, so existing box files stay readable. A longer
    // id becomes "~sha256:" + the lower-case hex SHA-256 of its UTF-8 bytes (72 bytes). Records
    // keep the full id inside, so nothing is lost.
    static boxstore::Key forId(const QString& id);
    // Same rule; named for the boxes keyed by document ids.
    static boxstore::Key forDocumentId(const QString& documentId) { return forId(documentId); }
};
