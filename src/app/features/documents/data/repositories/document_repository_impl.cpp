#include "features/documents/data/repositories/document_repository_impl.h"

#include <QDir>
#include <QFileInfo>

#include "core/utils/worker_task.h"
#include "features/documents/data/services/document_file_resolver.h"
#include "features/documents/data/services/document_file_system.h"
#include "features/documents/data/services/document_name_rules.h"
#include "features/documents/domain/errors/document_exception.h"

namespace {
using Kind = DocumentException::Kind;
}

DocumentRepositoryImpl::DocumentRepositoryImpl(
    std::shared_ptr<DocumentLocalDataSource> documents,
    std::vector<std::shared_ptr<DocumentCollection>> collections)
    : m_documents(std::move(documents)), m_collections(std::move(collections)) {}

QCoro::Task<QList<DocumentEntity>> DocumentRepositoryImpl::scanDocuments() {
    QString failure;
    try {
        const QList<DocumentModel> models = co_await m_documents->scanDocuments();
        co_return QList<DocumentEntity>(models.begin(), models.end());
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    throw DocumentException(Kind::General, DocumentException::kScanFailedPrefix + failure);
}

DocumentRepositoryImpl::Target DocumentRepositoryImpl::targetFor(const DocumentEntity& document,
                                                                 const QString& newName) {
    const QString name = DocumentNameRules::checkedName(newName);
    Target target;
    target.resolvedPath = DocumentFileResolver::resolve(document.path);
    if (!DocumentFileResolver::fileExists(target.resolvedPath)) {
        throw DocumentException(Kind::FileSystem, DocumentException::kFileNotFound);
    }
    target.name = DocumentNameRules::withExtension(name, document.extension);
    target.path = QDir(QFileInfo(target.resolvedPath).path()).filePath(target.name);
    return target;
}

DocumentEntity DocumentRepositoryImpl::recordAt(const Target& target,
                                                const DocumentEntity& source) {
    DocumentEntity record;
    record.id = target.path;
    record.path = target.path;
    record.name = target.name;
    // Kept from the source, not derived again from the new name.
    record.type = source.type;
    record.extension = source.extension;
    const auto status = DocumentFileSystem::status(target.path);
    record.size = status && status->size > 0 ? status->size : source.size;
    record.modified = status ? status->modified : source.modified;
    record.isPinned = false;
    return record;
}

QCoro::Task<DocumentEntity> DocumentRepositoryImpl::renameDocument(DocumentEntity document,
                                                                   QString newName) {
    const Target target = targetFor(document, newName);
    if (target.path == document.path || target.path == target.resolvedPath) {
        co_return document;
    }
    if (DocumentFileResolver::entryExists(target.path)) {
        throw DocumentException(Kind::FileSystem, DocumentException::kDuplicateName);
    }
    const DocumentCollectionsSync::OldKeys old{document.id, document.path, target.resolvedPath};
    const auto carry = m_collections.beforeRename(old);
    DocumentFileSystem::renameWithoutReplacing(target.resolvedPath, target.path);
    // From here on the rename stands; the collections' failures are their own.
    const DocumentEntity renamed = recordAt(target, document);
    m_collections.afterRename(carry, renamed);
    co_return renamed;
}

QCoro::Task<void> DocumentRepositoryImpl::deleteDocument(DocumentEntity document) {
    const QString resolved = DocumentFileResolver::resolve(document.path);
    if (DocumentFileResolver::fileExists(resolved)) {
        DocumentFileSystem::removeFile(resolved);
    }
    QStringList keys{document.id};
    if (document.path != document.id) {
        keys.append(document.path);
    }
    if (resolved != document.path) {
        keys.append(resolved);
    }
    m_collections.forget(keys);
    co_return;
}

QCoro::Task<DocumentEntity> DocumentRepositoryImpl::saveAsCopy(DocumentEntity document,
                                                               QString newName) {
    const Target target = targetFor(document, newName);
    // The source file itself counts as taken.
    if (DocumentFileResolver::entryExists(target.path)) {
        throw DocumentException(Kind::FileSystem, DocumentException::kDuplicateName);
    }
    // Named: g++ 12 destroys a temporary lambda inside a co_await expression twice.
    auto copy = [from = target.resolvedPath, to = target.path] {
        DocumentFileSystem::copyFile(from, to);
    };
    co_await runOnWorker(std::move(copy));
    co_return recordAt(target, document);
}
