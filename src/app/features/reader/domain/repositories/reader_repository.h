#pragma once

#include <QString>

// The last page read of each document.
class ReaderRepository {
public:
    virtual ~ReaderRepository() = default;
    // Counted from 1; 1 when none is stored.
    virtual int getLastReadPage(const QString& documentId) const = 0;
    virtual void saveLastReadPage(const QString& documentId, int page) = 0;
};
