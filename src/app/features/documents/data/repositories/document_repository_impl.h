#pragma once

#include <memory>
#include <vector>

#include "features/documents/data/datasources/document_local_data_source.h"
#include "features/documents/data/repositories/document_collections_sync.h"
#include "features/documents/domain/repositories/document_repository.h"

class DocumentRepositoryImpl : public DocumentRepository {
public:
    DocumentRepositoryImpl(std::shared_ptr<DocumentLocalDataSource> documents,
                           std::vector<std::shared_ptr<DocumentCollection>> collections);

    QCoro::Task<QList<DocumentEntity>> scanDocuments() override;
    QCoro::Task<DocumentEntity> renameDocument(DocumentEntity document, QString newName) override;
    QCoro::Task<void> deleteDocument(DocumentEntity document) override;
    QCoro::Task<DocumentEntity> saveAsCopy(DocumentEntity document, QString newName) override;

private:
    struct Target {
        QString resolvedPath;  // the document's file
        QString name;          // the final name, extension added where missing
        QString path;          // that name in the file's folder
    };
    // The name rules, in their order: empty, forbidden characters, missing file.
    static Target targetFor(const DocumentEntity& document, const QString& newName);
    // The record of a file just renamed or copied to `target`, from the source record.
    static DocumentEntity recordAt(const Target& target, const DocumentEntity& source);

    std::shared_ptr<DocumentLocalDataSource> m_documents;
    DocumentCollectionsSync m_collections;
};
