#pragma once

#include <QString>

// The last page read of each document, in the `reader_state` box keyed by document id.
// Synchronous; call from the UI thread.
class ReaderLocalDataSource {
public:
    virtual ~ReaderLocalDataSource() = default;

    // The stored page (counted from 1), or 1 when none is stored. Throws StoredValueTypeError
    // when the entry holds something other than an integer of the int range.
    virtual int getLastReadPage(const QString& documentId) const = 0;
    // Throws boxstore::BoxStoreError when the write fails.
    virtual void saveLastReadPage(const QString& documentId, int page) = 0;
};
