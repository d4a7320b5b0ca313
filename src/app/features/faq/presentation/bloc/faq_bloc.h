#pragma once

#include <memory>

#include "core/bloc/cubit.h"
#include "features/faq/domain/usecases/faq_use_cases.h"
#include "features/faq/presentation/bloc/faq_state.h"

class AnalyticsService;

// The FAQ list: loads the questions of a language and filters them by a search text. Created
// for one FAQ page and closed with it. UI thread.
class FaqBloc : public Cubit<FaqState> {
public:
    // `analytics` may be null: then nothing is logged.
    FaqBloc(std::shared_ptr<GetFaqsUseCase> getFaqs, std::shared_ptr<AnalyticsService> analytics);

    void add(const FaqEvent& event);

private:
    void onLoad(const LoadFaqsEvent& event);
    void onSearch(const SearchFaqsEvent& event);

    std::shared_ptr<GetFaqsUseCase> m_getFaqs;
    std::shared_ptr<AnalyticsService> m_analytics;
    QList<FaqItem> m_allItems;
};
