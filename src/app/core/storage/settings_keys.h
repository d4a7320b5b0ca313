#pragma once

// Keys of the `settings` box. Each comment gives the stored type and what a missing key means.
namespace SettingsKeys {

inline constexpr const char* kSelectedLanguage = "selectedLanguage";  // text; "system"
inline constexpr const char* kThemeMode = "themeMode";        // integer 0 system, 1 light, 2 dark
inline constexpr const char* kKeepScreenOn = "keepScreenOn";  // boolean; false
inline constexpr const char* kDocumentsViewMode = "documentsViewMode";  // integer, 1 grid; list
inline constexpr const char* kHasCompletedOnboarding = "hasCompletedOnboarding";  // boolean
inline constexpr const char* kHasCompletedDefaultReaderSetup =
    "hasCompletedDefaultReaderSetup";                                 // boolean, written only
inline constexpr const char* kPreferredPdfApp = "preferred_pdf_app";  // text, written only
inline constexpr const char* kHasInitializedNoteCategories =
    "has_initialized_note_categories";  // boolean; false

}  // namespace SettingsKeys
