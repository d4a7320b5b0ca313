#include "features/faq/presentation/bloc/faq_bloc.h"

#include "core/services/analytics_service.h"
#include "core/utils/optional_analytics.h"

FaqBloc::FaqBloc(std::shared_ptr<GetFaqsUseCase> getFaqs, std::shared_ptr<AnalyticsService> analytics)
    : Cubit(FaqInitialState{}), m_getFaqs(std::move(getFaqs)), m_analytics(std::move(analytics)) {}

void FaqBloc::add(const FaqEvent& event) {
    if (const auto* load = std::get_if<LoadFaqsEvent>(&event)) {
        onLoad(*load);
    } else if (const auto* search = std::get_if<SearchFaqsEvent>(&event)) {
        onSearch(*search);
    }
}

void FaqBloc::onLoad(const LoadFaqsEvent& event) {
    emit(FaqLoadingState{});
    try {
        m_allItems = m_getFaqs->call(event.languageCode);
        if (m_analytics) {
            m_analytics->trackFaqViewList(static_cast<int>(m_allItems.size()));
        }
        emit(FaqLoadedState{m_allItems, m_allItems, QString()});
    } catch (const std::exception& error) {
        emit(FaqErrorState{failureText(error)});
    }
}

void FaqBloc::onSearch(const SearchFaqsEvent& event) {
    if (!std::holds_alternative<FaqLoadedState>(state())) {
        return;
    }
    const QString query = event.query.trimmed().toLower();
    if (query.isEmpty()) {
        emit(FaqLoadedState{m_allItems, m_allItems, QString()});
        return;
    }
    QList<FaqItem> kept;
    for (const FaqItem& item : m_allItems) {
        if (item.question.toLower().contains(query) || item.answer.toLower().contains(query) ||
            item.category.toLower().contains(query)) {
            kept.append(item);
        }
    }
    emit(FaqLoadedState{m_allItems, kept, event.query});
}
