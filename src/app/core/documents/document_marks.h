#pragma once

#include <QSet>
#include <QString>

#include <functional>

#include "core/bloc/subscription.h"
#include "core/documents/document_entity.h"

// Pins and bookmarks as every screen sees them, and the collections' part in a rename or a
// delete. The shell registers it over the shared pinned documents', bookmarks' and recent
// documents' state holders, so a screen that shows or toggles marks need not know those
// features. UI thread.
class DocumentMarks {
public:
    virtual ~DocumentMarks() = default;

    // The registered marks.
    static DocumentMarks& of();

    virtual bool isPinned(const QString& idOrPath) const = 0;
    virtual bool isBookmarked(const QString& documentId) const = 0;
    // Ids and paths of the pinned documents.
    virtual QSet<QString> pinnedKeys() const = 0;
    virtual QSet<QString> bookmarkedIds() const = 0;
    // Each stamped with the current time; the lists change once the stores have.
    virtual void togglePin(const DocumentEntity& document) = 0;
    virtual void toggleBookmark(const DocumentEntity& document) = 0;
    // Called after every change of the pins or the bookmarks.
    [[nodiscard]] virtual Subscription listen(std::function<void()> onChange) = 0;

    // A document renamed or deleted on disk: the recent, bookmarked and pinned lists follow.
    virtual void documentRenamed(const DocumentEntity& old, const DocumentEntity& renamed) = 0;
    virtual void documentDeleted(const QString& documentId) = 0;
};
