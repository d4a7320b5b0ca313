#pragma once

#include <memory>

#include "boxstore/box.h"
#include "features/faq/data/datasources/faq_local_data_source.h"

class FaqLocalDataSourceImpl : public FaqLocalDataSource {
public:
    // The application's own data files.
    static constexpr const char* kAssetFolder = ":/assets/faq/";

    // `votesBox` is the open `faq_votes` box (registry instance "faq_votes_box"); the data files
    // are read from `assetFolder` (tests point it elsewhere).
    explicit FaqLocalDataSourceImpl(std::shared_ptr<boxstore::Box> votesBox,
                                    QString assetFolder = QString::fromLatin1(kAssetFolder));

    QList<FaqItemModel> getFaqs(const QString& languageCode) const override;
    std::optional<bool> getFaqVote(const QString& questionId) const override;
    void saveFaqVote(const QString& questionId, bool helpful) override;

private:
    std::shared_ptr<boxstore::Box> m_box;
    QString m_assetFolder;
};
