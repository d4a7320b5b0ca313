#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "core/documents/document_entity.h"

// A collection that keeps records of documents by id or path (the recent list, bookmarks, pins):
// its part when a document is renamed or deleted on disk. Each feature that keeps one implements
// it and the shell registers it with DocumentCollections::add, so the documents feature can keep
// them all in step without knowing them. A step may throw; the caller ends that collection's step
// and goes on with the others. UI thread.
class DocumentCollection {
public:
    // A document's old record keys: its id, its path and the file its path resolved to.
    struct OldKeys {
        QString id;
        QString path;
        QString resolvedPath;

        bool matches(const DocumentEntity& document) const;
        // Each distinct key once, in that order.
        QStringList distinct() const;
    };
    // Moves the collection's record to the renamed document; runs after the file was renamed.
    using RenameStep = std::function<void(const DocumentEntity& renamed)>;

    virtual ~DocumentCollection() = default;

    // For the log: "recent documents", "bookmarks", ...
    virtual QString name() const = 0;
    // Runs before the file is renamed, while the old file still exists (reads may drop the
    // records of missing files), and keeps what the move needs; no step when nothing is to move.
    virtual RenameStep prepareRename(const OldKeys& old) = 0;
    // Removes the records under each of `keys`.
    virtual void forget(const QStringList& keys) = 0;
};

// The registered collections, in the order they were added.
namespace DocumentCollections {
// Under `key` ("recent", ...); adding a key again replaces its collection in its place.
void add(const QString& key, std::function<std::shared_ptr<DocumentCollection>()> build);
// Builds each on its first use.
std::vector<std::shared_ptr<DocumentCollection>> all();
}  // namespace DocumentCollections
