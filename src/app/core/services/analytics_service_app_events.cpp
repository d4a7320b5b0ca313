// Events of the settings, storage, default-reader, onboarding, FAQ and support pages.
#include "core/services/analytics_service.h"

using namespace Qt::StringLiterals;

void AnalyticsService::trackSettingThemeChanged(const QString& themeMode) {
    logEvent(u"setting_theme_changed"_s, {{u"theme_mode"_s, themeMode}});
}

void AnalyticsService::trackSettingLanguageChanged(const QString& languageCode) {
    logEvent(u"setting_language_changed"_s, {{u"language_code"_s, languageCode}});
}

void AnalyticsService::trackSettingsNavigation(const QString& destination) {
    logEvent(u"settings_navigation"_s, {{u"destination"_s, destination}});
}

void AnalyticsService::trackStorageCacheViewed(qint64 cacheBytes) {
    logEvent(u"storage_cache_viewed"_s, {{u"cache_size_kb"_s, bytesToRoundedKb(cacheBytes)}});
}

void AnalyticsService::trackStorageCacheCleared(qint64 clearedBytes) {
    logEvent(u"storage_cache_cleared"_s, {{u"cleared_size_kb"_s, bytesToRoundedKb(clearedBytes)}});
}

void AnalyticsService::trackStorageAppReset() {
    logEvent(u"storage_app_reset"_s);
}

void AnalyticsService::trackDefaultReaderStatusChecked(bool isDefault) {
    logEvent(u"default_reader_status_checked"_s, {{u"is_default"_s, isDefault}});
}

void AnalyticsService::trackDefaultReaderSetPreferred(const QString& packageName) {
    logEvent(u"default_reader_set_preferred"_s, {{u"package_name"_s, packageName}});
}

void AnalyticsService::trackDefaultReaderSkipped() {
    logEvent(u"default_reader_skipped"_s);
}

void AnalyticsService::trackDefaultReaderCompleted() {
    logEvent(u"default_reader_completed"_s);
}

void AnalyticsService::trackOnboardingStarted() {
    logEvent(u"onboarding_started"_s);
}

void AnalyticsService::trackOnboardingPageViewed(int pageIndex) {
    logEvent(u"onboarding_page_viewed"_s, {{u"page_index"_s, pageIndex}});
}

void AnalyticsService::trackOnboardingCompleted() {
    logEvent(u"onboarding_completed"_s);
}

void AnalyticsService::trackPermissionRequested() {
    logEvent(u"permission_requested"_s);
}

void AnalyticsService::trackPermissionResult(const QString& status) {
    logEvent(u"permission_result"_s, {{u"status"_s, status}});
}

void AnalyticsService::trackPermissionOpenSettings() {
    logEvent(u"permission_open_settings"_s);
}

void AnalyticsService::trackFaqViewList(int totalFaqs) {
    logEvent(u"faq_view_list"_s, {{u"total_faqs"_s, totalFaqs}});
}

void AnalyticsService::trackFaqQuestionOpened(const QString& faqId, const QString& category) {
    logEvent(u"faq_question_opened"_s, {{u"faq_id"_s, faqId}, {u"category"_s, category}});
}

void AnalyticsService::trackFaqVoted(const QString& faqId, bool helpful) {
    logEvent(u"faq_voted"_s, {{u"faq_id"_s, faqId}, {u"helpful"_s, helpful}});
}

void AnalyticsService::trackFaqShared(const QString& faqId) {
    logEvent(u"faq_shared"_s, {{u"faq_id"_s, faqId}});
}

void AnalyticsService::trackFaqCopied(const QString& faqId) {
    logEvent(u"faq_copied"_s, {{u"faq_id"_s, faqId}});
}

void AnalyticsService::trackSupportFormOpened(const QString& formType) {
    logEvent(u"support_form_opened"_s, {{u"form_type"_s, formType}});
}

void AnalyticsService::trackSupportFormSubmitted(const QString& formType) {
    logEvent(u"support_form_submitted"_s, {{u"form_type"_s, formType}});
}

void AnalyticsService::trackSupportFormError(const QString& formType) {
    logEvent(u"support_form_error"_s, {{u"form_type"_s, formType}});
}
