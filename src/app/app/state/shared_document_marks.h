#pragma once

#include "core/documents/document_marks.h"

// Document marks over the shared pinned documents', bookmarks' and recent documents' state
// holders.
class SharedDocumentMarks final : public DocumentMarks {
public:
    bool isPinned(const QString& idOrPath) const override;
    bool isBookmarked(const QString& documentId) const override;
    QSet<QString> pinnedKeys() const override;
    QSet<QString> bookmarkedIds() const override;
    void togglePin(const DocumentEntity& document) override;
    void toggleBookmark(const DocumentEntity& document) override;
    Subscription listen(std::function<void()> onChange) override;
    void documentRenamed(const DocumentEntity& old, const DocumentEntity& renamed) override;
    void documentDeleted(const QString& documentId) override;
};
