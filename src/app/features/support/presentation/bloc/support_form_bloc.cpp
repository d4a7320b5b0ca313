#include "features/support/presentation/bloc/support_form_bloc.h"

#include "core/services/analytics_service.h"

SupportFormBloc::SupportFormBloc(std::shared_ptr<AnalyticsService> analytics)
    : Cubit(SupportFormState{}), m_analytics(std::move(analytics)) {}

bool SupportFormBloc::isSubmissionAddress(const QString& url) {
    return url.contains(QStringLiteral("formResponse")) ||
           url.contains(QStringLiteral("already_responded"));
}

void SupportFormBloc::log(const QString& name) {
    if (m_analytics) {
        m_analytics->logEvent(name, {{QStringLiteral("form_type"), supportFormTypeName(state().formType)}});
    }
}

void SupportFormBloc::submitted() {
    // However many confirmation pages load, the form was sent once.
    if (state().status != SupportFormStatus::submitted) {
        log(QStringLiteral("support_form_submitted"));
    }
    emit(state().copyWith(SupportFormStatus::submitted));
}

void SupportFormBloc::add(const SupportFormEvent& event) {
    if (const auto* init = std::get_if<InitializeSupportFormEvent>(&event)) {
        emit(state().copyWith(SupportFormStatus::loading, init->formType,
                              supportFormAddress(init->formType), false));
        log(QStringLiteral("support_form_opened"));
    } else if (const auto* started = std::get_if<FormPageStartedEvent>(&event)) {
        if (isSubmissionAddress(started->url)) {
            submitted();
        } else if (state().status != SupportFormStatus::loaded &&
                   state().status != SupportFormStatus::submitted) {
            emit(state().copyWith(SupportFormStatus::loading));
        }
    } else if (const auto* finished = std::get_if<FormPageFinishedEvent>(&event)) {
        if (isSubmissionAddress(finished->url)) {
            submitted();
        } else if (state().status != SupportFormStatus::submitted) {
            emit(state().copyWith(SupportFormStatus::loaded));
        }
    } else if (const auto* failed = std::get_if<FormPageErrorEvent>(&event)) {
        log(QStringLiteral("support_form_error"));
        emit(state().copyWith(SupportFormStatus::error, std::nullopt, std::nullopt, std::nullopt,
                              failed->description));
    } else if (std::holds_alternative<FormSubmittedEvent>(event)) {
        submitted();
    } else if (const auto* back = std::get_if<FormCanGoBackChangedEvent>(&event)) {
        emit(state().copyWith(std::nullopt, std::nullopt, std::nullopt, back->canGoBack));
    }
}
