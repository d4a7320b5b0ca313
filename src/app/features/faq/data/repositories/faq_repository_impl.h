#pragma once

#include <memory>

#include "features/faq/data/datasources/faq_local_data_source.h"
#include "features/faq/domain/repositories/faq_repository.h"

class FaqRepositoryImpl : public FaqRepository {
public:
    explicit FaqRepositoryImpl(std::shared_ptr<FaqLocalDataSource> dataSource);

    QList<FaqItem> getFaqs(const QString& languageCode) override;
    std::optional<bool> getFaqVote(const QString& id) override;
    void saveFaqVote(const QString& id, bool helpful) override;

private:
    std::shared_ptr<FaqLocalDataSource> m_dataSource;
};
