#pragma once

#include <QStringList>

#include <functional>
#include <memory>

#include "core/utils/app_folders.h"
#include "features/documents/data/datasources/document_local_data_source.h"
#include "features/documents/data/services/document_scanner_service.h"

class DocumentLocalDataSourceImpl : public DocumentLocalDataSource {
public:
    using FolderLookup = std::function<AppFolders()>;

    // `folders` is asked at every scan, so a changed folder is picked up by the next one.
    explicit DocumentLocalDataSourceImpl(std::shared_ptr<DocumentScannerService> scanner,
                                         FolderLookup folders = &AppFolders::current);

    QCoro::Task<QList<DocumentModel>> scanDocuments() override;

    // The documents folder, the downloads folder and the support folder, in that order, each
    // once, leaving out the ones not set and keeping only those that exist as folders now.
    static QStringList searchFolders(const AppFolders& folders);

private:
    std::shared_ptr<DocumentScannerService> m_scanner;
    FolderLookup m_folders;
};
