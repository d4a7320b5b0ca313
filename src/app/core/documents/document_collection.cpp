#include "core/documents/document_collection.h"

#include "core/dependency_injection/service_registry.h"

namespace {

// Kept in the registry, so a fresh registry starts with none.
struct CollectionTable {
    struct Entry {
        QString key;
        std::function<std::shared_ptr<DocumentCollection>()> build;
        std::shared_ptr<DocumentCollection> instance;
    };
    std::vector<Entry> entries;
};

}  // namespace

bool DocumentCollection::OldKeys::matches(const DocumentEntity& document) const {
    return document.id == id || document.path == path || document.path == resolvedPath;
}

QStringList DocumentCollection::OldKeys::distinct() const {
    QStringList keys;
    for (const QString& key : {id, path, resolvedPath}) {
        if (!keys.contains(key)) {
            keys.append(key);
        }
    }
    return keys;
}

void DocumentCollections::add(const QString& key,
                              std::function<std::shared_ptr<DocumentCollection>()> build) {
    std::vector<CollectionTable::Entry>& entries = sl.ensure<CollectionTable>().entries;
    for (CollectionTable::Entry& entry : entries) {
        if (entry.key == key) {
            entry = {key, std::move(build), nullptr};
            return;
        }
    }
    entries.push_back({key, std::move(build), nullptr});
}

std::vector<std::shared_ptr<DocumentCollection>> DocumentCollections::all() {
    std::vector<std::shared_ptr<DocumentCollection>> collections;
    for (CollectionTable::Entry& entry : sl.ensure<CollectionTable>().entries) {
        if (entry.instance == nullptr) {
            entry.instance = entry.build();
        }
        collections.push_back(entry.instance);
    }
    return collections;
}
