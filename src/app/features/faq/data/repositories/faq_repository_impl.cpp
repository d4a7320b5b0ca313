#include "features/faq/data/repositories/faq_repository_impl.h"

FaqRepositoryImpl::FaqRepositoryImpl(std::shared_ptr<FaqLocalDataSource> dataSource)
    : m_dataSource(std::move(dataSource)) {}

QList<FaqItem> FaqRepositoryImpl::getFaqs(const QString& languageCode) {
    QList<FaqItem> items;
    for (const FaqItemModel& model : m_dataSource->getFaqs(languageCode)) {
        items.append(model);
    }
    return items;
}

std::optional<bool> FaqRepositoryImpl::getFaqVote(const QString& id) {
    return m_dataSource->getFaqVote(id);
}

void FaqRepositoryImpl::saveFaqVote(const QString& id, bool helpful) {
    m_dataSource->saveFaqVote(id, helpful);
}
