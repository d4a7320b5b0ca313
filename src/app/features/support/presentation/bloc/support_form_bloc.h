#pragma once

#include <memory>

#include "core/bloc/cubit.h"
#include "features/support/presentation/bloc/support_form_state.h"

class AnalyticsService;

// One support form screen: the form's address and where its pages are (loading, shown, failed,
// sent). Created for one screen and closed with it. UI thread; web view callbacks arrive as
// events in order.
class SupportFormBloc : public Cubit<SupportFormState> {
public:
    // `analytics` may be null: then nothing is logged.
    explicit SupportFormBloc(std::shared_ptr<AnalyticsService> analytics);

    // The form service's confirmation pages: a sent form, or a form answered before.
    static bool isSubmissionAddress(const QString& url);

    void add(const SupportFormEvent& event);

private:
    void log(const QString& name);
    void submitted();

    std::shared_ptr<AnalyticsService> m_analytics;
};
