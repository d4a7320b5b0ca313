#pragma once

// Where a start goes after the splash screen.
enum class SplashRoute {
    openHandedOverDocument,  // a document handed over at launch: the coordinator opens it
    language,                // no language ever chosen: "/language" with fromSplash
    home,                    // introduction done: "/home"
    onboarding,              // otherwise "/onboarding"
};

SplashRoute decideSplashRoute(bool hasPendingDocument, bool languageChosen, bool onboardingCompleted);
