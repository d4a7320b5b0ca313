#pragma once

#include <memory>

#include "boxstore/box.h"
#include "features/faq/data/datasources/faq_local_data_source.h"

class FaqLocalDataSourceImpl : public FaqLocalDataSource {
public:
    // `votesBox` is the open `faq_votes` box (registry instance "faq_votes_box").
    explicit FaqLocalDataSourceImpl(std::shared_ptr<boxstore::Box> votesBox);

    std::optional<bool> getFaqVote(const QString& questionId) const override;
    void saveFaqVote(const QString& questionId, bool helpful) override;

private:
    std::shared_ptr<boxstore::Box> m_box;
};
