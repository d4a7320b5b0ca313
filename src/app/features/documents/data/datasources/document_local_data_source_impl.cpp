#include "features/documents/data/datasources/document_local_data_source_impl.h"

#include <QDir>

#include "core/utils/file_path_codec.h"

DocumentLocalDataSourceImpl::DocumentLocalDataSourceImpl(
    std::shared_ptr<DocumentScannerService> scanner, FolderLookup folders)
    : m_scanner(std::move(scanner)), m_folders(std::move(folders)) {}

QCoro::Task<QList<DocumentModel>> DocumentLocalDataSourceImpl::scanDocuments() {
    return m_scanner->scanDirectories(searchFolders(m_folders()));
}

QStringList DocumentLocalDataSourceImpl::searchFolders(const AppFolders& folders) {
    QStringList paths;
    for (const QString& folder : {folders.documents, folders.downloads, folders.support}) {
        if (folder.isEmpty()) {
            continue;  // the platform reported none
        }
        const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
        if (!paths.contains(path)) {
            paths.append(path);
        }
    }
    paths.removeIf([](const QString& path) { return !FilePathCodec::isDirectory(path); });
    return paths;
}
