#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "features/faq/data/models/faq_item_model.h"

// The FAQ data files delivered with the application, one per language, and the helpful /
// not-helpful votes in the `faq_votes` box keyed by question id. Synchronous; call from the UI
// thread.
class FaqLocalDataSource {
public:
    virtual ~FaqLocalDataSource() = default;

    // The questions of "assets/faq/<code>.json"; a code without a file of its own reads "en".
    // Throws std::runtime_error when the file is missing, is not a JSON array, or holds an
    // element that is not an object.
    virtual QList<FaqItemModel> getFaqs(const QString& languageCode) const = 0;
    // True for helpful, false for not helpful, none when not voted. Throws StoredValueTypeError
    // when the entry holds a non-boolean.
    virtual std::optional<bool> getFaqVote(const QString& questionId) const = 0;
    // Throws boxstore::BoxStoreError when the write fails.
    virtual void saveFaqVote(const QString& questionId, bool helpful) = 0;
};
