#pragma once

#include <QString>
#include <optional>

// The helpful / not-helpful votes on FAQ questions, in the `faq_votes` box keyed by question id.
// Synchronous; call from the UI thread.
class FaqLocalDataSource {
public:
    virtual ~FaqLocalDataSource() = default;

    // True for helpful, false for not helpful, none when not voted. Throws StoredValueTypeError
    // when the entry holds a non-boolean.
    virtual std::optional<bool> getFaqVote(const QString& questionId) const = 0;
    // Throws boxstore::BoxStoreError when the write fails.
    virtual void saveFaqVote(const QString& questionId, bool helpful) = 0;
};
