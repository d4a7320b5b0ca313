#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

#include "core/documents/document_collection.h"
#include "core/documents/document_entity.h"

// Keeps the registered collections (recent, bookmarks, pinned) in step with a renamed or deleted
// file. Each collection is handled on its own: a failure in one ends that collection's step
// silently and the others still run. UI thread.
class DocumentCollectionsSync {
public:
    using OldKeys = DocumentCollection::OldKeys;
    // The steps to run once the file is renamed, with their collection's name.
    using RenameCarry = std::vector<std::pair<QString, DocumentCollection::RenameStep>>;

    explicit DocumentCollectionsSync(std::vector<std::shared_ptr<DocumentCollection>> collections);

    // Must run while the old file still exists.
    RenameCarry beforeRename(const OldKeys& old) noexcept;
    // Moves every collection's record from the old keys to the renamed document.
    void afterRename(const RenameCarry& carry, const DocumentEntity& renamed) noexcept;
    // Removes the records under each of `keys` from every collection.
    void forget(const QStringList& keys) noexcept;

private:
    std::vector<std::shared_ptr<DocumentCollection>> m_collections;
};
