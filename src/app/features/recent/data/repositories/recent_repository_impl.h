#pragma once

#include <QDateTime>

#include <functional>
#include <memory>

#include "core/utils/file_existence.h"
#include "core/utils/file_path_codec.h"
#include "features/recent/data/datasources/recent_local_data_source.h"
#include "features/recent/domain/repositories/recent_repository.h"

class RecentRepositoryImpl : public RecentRepository {
public:
    using Clock = std::function<QDateTime()>;

    // `exists` looks for an entry's file, on a worker thread.
    explicit RecentRepositoryImpl(std::shared_ptr<RecentLocalDataSource> dataSource,
                                  Clock now = &QDateTime::currentDateTime,
                                  FileExistsTest exists = &FilePathCodec::exists);

    QCoro::Task<QList<RecentDocumentEntity>> getRecents() override;
    void addRecent(const DocumentEntity& document) override;
    void clearRecents() override;

private:
    std::shared_ptr<RecentLocalDataSource> m_dataSource;
    Clock m_now;
    FileExistsTest m_exists;
};
