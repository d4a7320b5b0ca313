#include "features/recent/data/recent_document_collection.h"

RecentDocumentCollection::RecentDocumentCollection(std::shared_ptr<RecentLocalDataSource> recents)
    : m_recents(std::move(recents)) {}

QString RecentDocumentCollection::name() const {
    return QStringLiteral("recent documents");
}

DocumentCollection::RenameStep RecentDocumentCollection::prepareRename(const OldKeys& old) {
    // The recent list keeps records of missing files, so it is read after the rename.
    return [recents = m_recents, old](const DocumentEntity& renamed) {
        for (const RecentDocumentModel& record : recents->getRecentDocuments()) {
            if (!old.matches(record.document)) {
                continue;
            }
            if (record.lastOpenedAt.toMSecsSinceEpoch() <= 0) {
                return;
            }
            for (const QString& key : old.distinct()) {
                recents->removeRecentDocument(key);
            }
            recents->addRecentDocument(RecentDocumentModel(renamed, record.lastOpenedAt));
            return;
        }
    };
}

void RecentDocumentCollection::forget(const QStringList& keys) {
    for (const QString& key : keys) {
        m_recents->removeRecentDocument(key);
    }
}
