#pragma once

#include <variant>

// The introduction is being shown, at a 0-based page.
struct OnboardingInitial {
    int pageIndex = 0;
    friend bool operator==(const OnboardingInitial&, const OnboardingInitial&) = default;
};

// The user finished or skipped the introduction at that page.
struct OnboardingCompleted {
    int pageIndex = 0;
    friend bool operator==(const OnboardingCompleted&, const OnboardingCompleted&) = default;
};

using OnboardingState = std::variant<OnboardingInitial, OnboardingCompleted>;

inline int pageIndexOf(const OnboardingState& state) {
    return std::visit([](const auto& s) { return s.pageIndex; }, state);
}
