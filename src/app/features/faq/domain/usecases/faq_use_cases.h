#pragma once

#include <memory>

#include "features/faq/domain/repositories/faq_repository.h"

// The questions in a language.
class GetFaqsUseCase {
public:
    explicit GetFaqsUseCase(std::shared_ptr<FaqRepository> repository)
        : m_repository(std::move(repository)) {}
    QList<FaqItem> call(const QString& languageCode) { return m_repository->getFaqs(languageCode); }

private:
    std::shared_ptr<FaqRepository> m_repository;
};

// The stored vote on one question, if any.
class GetFaqVoteUseCase {
public:
    explicit GetFaqVoteUseCase(std::shared_ptr<FaqRepository> repository)
        : m_repository(std::move(repository)) {}
    std::optional<bool> call(const QString& id) { return m_repository->getFaqVote(id); }

private:
    std::shared_ptr<FaqRepository> m_repository;
};

// Stores a vote on one question.
class SaveFaqVoteUseCase {
public:
    explicit SaveFaqVoteUseCase(std::shared_ptr<FaqRepository> repository)
        : m_repository(std::move(repository)) {}
    void call(const QString& id, bool helpful) { m_repository->saveFaqVote(id, helpful); }

private:
    std::shared_ptr<FaqRepository> m_repository;
};
