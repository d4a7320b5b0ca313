#pragma once

#include <QString>

#include <optional>
#include <variant>

#include "features/support/domain/entities/support_form_type.h"

enum class SupportFormStatus { initial, loading, loaded, submitted, error };

struct SupportFormState {
    SupportFormStatus status = SupportFormStatus::initial;
    SupportFormType formType = SupportFormType::reportIssue;
    QString url;  // empty until initialised
    bool canGoBack = false;
    std::optional<QString> errorMessage;  // the last load error; never shown

    // Keeps every field not given (an error message given as none keeps the old one).
    SupportFormState copyWith(std::optional<SupportFormStatus> newStatus,
                              std::optional<SupportFormType> newFormType = std::nullopt,
                              std::optional<QString> newUrl = std::nullopt,
                              std::optional<bool> newCanGoBack = std::nullopt,
                              std::optional<QString> newErrorMessage = std::nullopt) const {
        return {newStatus.value_or(status), newFormType.value_or(formType), newUrl.value_or(url),
                newCanGoBack.value_or(canGoBack),
                newErrorMessage ? newErrorMessage : errorMessage};
    }

    friend bool operator==(const SupportFormState&, const SupportFormState&) = default;
};

struct InitializeSupportFormEvent {
    SupportFormType formType;
};
struct FormPageStartedEvent {
    QString url;
};
struct FormPageFinishedEvent {
    QString url;
};
struct FormPageErrorEvent {
    QString description;
};
struct FormSubmittedEvent {};
struct FormCanGoBackChangedEvent {
    bool canGoBack;
};

using SupportFormEvent = std::variant<InitializeSupportFormEvent, FormPageStartedEvent,
                                      FormPageFinishedEvent, FormPageErrorEvent,
                                      FormSubmittedEvent, FormCanGoBackChangedEvent>;
