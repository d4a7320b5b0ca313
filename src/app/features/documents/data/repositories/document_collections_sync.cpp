#include "features/documents/data/repositories/document_collections_sync.h"

#include <QDebug>

#include <exception>

namespace {

// One collection's step: whatever fails ends that step, silently for the user.
template <typename Step>
void guarded(const QString& collection, Step step) noexcept {
    try {
        step();
    } catch (const std::exception& error) {
        qDebug().noquote() << QStringLiteral("Left %1 as they were: %2")
                                  .arg(collection, QString::fromUtf8(error.what()));
    } catch (...) {
        qDebug().noquote() << QStringLiteral("Left %1 as they were.").arg(collection);
    }
}

}  // namespace

DocumentCollectionsSync::DocumentCollectionsSync(
    std::vector<std::shared_ptr<DocumentCollection>> collections)
    : m_collections(std::move(collections)) {}

DocumentCollectionsSync::RenameCarry DocumentCollectionsSync::beforeRename(
    const OldKeys& old) noexcept {
    RenameCarry carry;
    for (const std::shared_ptr<DocumentCollection>& collection : m_collections) {
        guarded(collection->name(), [&] {
            if (DocumentCollection::RenameStep step = collection->prepareRename(old)) {
                carry.emplace_back(collection->name(), std::move(step));
            }
        });
    }
    return carry;
}

void DocumentCollectionsSync::afterRename(const RenameCarry& carry,
                                          const DocumentEntity& renamed) noexcept {
    for (const auto& [name, step] : carry) {
        guarded(name, [&] { step(renamed); });
    }
}

void DocumentCollectionsSync::forget(const QStringList& keys) noexcept {
    for (const std::shared_ptr<DocumentCollection>& collection : m_collections) {
        guarded(collection->name(), [&] { collection->forget(keys); });
    }
}
