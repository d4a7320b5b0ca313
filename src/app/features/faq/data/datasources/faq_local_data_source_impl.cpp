#include "features/faq/data/datasources/faq_local_data_source_impl.h"

#include "core/storage/box_keys.h"
#include "core/storage/typed_box_reads.h"

FaqLocalDataSourceImpl::FaqLocalDataSourceImpl(std::shared_ptr<boxstore::Box> votesBox)
    : m_box(std::move(votesBox)) {}

std::optional<bool> FaqLocalDataSourceImpl::getFaqVote(const QString& questionId) const {
    return TypedBoxReads::boolean(*m_box, questionId);
}

void FaqLocalDataSourceImpl::saveFaqVote(const QString& questionId, bool helpful) {
    m_box->put(BoxKeys::forId(questionId), helpful);
}
