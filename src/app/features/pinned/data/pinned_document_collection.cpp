#include "features/pinned/data/pinned_document_collection.h"

#include <QDateTime>

#include <algorithm>
#include <optional>

PinnedDocumentCollection::PinnedDocumentCollection(std::shared_ptr<PinnedLocalDataSource> pinned)
    : m_pinned(std::move(pinned)) {}

QString PinnedDocumentCollection::name() const {
    return QStringLiteral("pinned documents");
}

DocumentCollection::RenameStep PinnedDocumentCollection::prepareRename(const OldKeys& old) {
    const QStringList keys = old.distinct();
    if (std::none_of(keys.begin(), keys.end(),
                     [&](const QString& key) { return m_pinned->isPinned(key); })) {
        return {};
    }
    std::optional<QDateTime> pinnedAt;
    for (const PinnedModel& record : m_pinned->storedPinnedDocuments()) {
        if (old.matches(record.document)) {
            pinnedAt = record.pinnedAt;
            break;
        }
    }
    return [pinned = m_pinned, keys, pinnedAt](const DocumentEntity& renamed) {
        const QDateTime at = pinnedAt.value_or(QDateTime::currentDateTime());
        for (const QString& key : keys) {
            pinned->removePinnedDocument(key);
        }
        pinned->addPinnedDocument(PinnedModel(renamed, at));
    };
}

void PinnedDocumentCollection::forget(const QStringList& keys) {
    for (const QString& key : keys) {
        m_pinned->removePinnedDocument(key);
    }
}
