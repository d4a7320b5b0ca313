#include "app/splash_decision.h"

SplashRoute decideSplashRoute(bool hasPendingDocument, bool languageChosen, bool onboardingCompleted) {
    if (hasPendingDocument) {
        return SplashRoute::openHandedOverDocument;
    }
    if (!languageChosen) {
        return SplashRoute::language;
    }
    return onboardingCompleted ? SplashRoute::home : SplashRoute::onboarding;
}
