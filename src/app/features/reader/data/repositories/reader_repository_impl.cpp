#include "features/reader/data/repositories/reader_repository_impl.h"

ReaderRepositoryImpl::ReaderRepositoryImpl(std::shared_ptr<ReaderLocalDataSource> dataSource)
    : m_dataSource(std::move(dataSource)) {}

int ReaderRepositoryImpl::getLastReadPage(const QString& documentId) const {
    return m_dataSource->getLastReadPage(documentId);
}

void ReaderRepositoryImpl::saveLastReadPage(const QString& documentId, int page) {
    m_dataSource->saveLastReadPage(documentId, page);
}
