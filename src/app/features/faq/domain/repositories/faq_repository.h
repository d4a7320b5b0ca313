#pragma once

#include <QList>
#include <optional>

#include "features/faq/domain/entities/faq_item.h"

// The FAQ questions of a language and the votes on them. Synchronous; UI thread. Failures are
// thrown.
class FaqRepository {
public:
    virtual ~FaqRepository() = default;

    virtual QList<FaqItem> getFaqs(const QString& languageCode) = 0;
    virtual std::optional<bool> getFaqVote(const QString& id) = 0;
    virtual void saveFaqVote(const QString& id, bool helpful) = 0;
};
