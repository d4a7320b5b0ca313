#pragma once

#include "platform/firebase/event_parameters.h"

#include <QString>

#include <optional>

// Usage events, sent to Firebase Analytics. One shared instance from the service registry; UI
// thread. Every operation returns at once and never fails: when the analytics client cannot be
// obtained or sending fails, the event is dropped.
class AnalyticsService {
public:
    static constexpr int kMaxValueLength = 100;

    AnalyticsService() = default;
    virtual ~AnalyticsService() = default;

    // Start-up, after CrashlyticsService::initialize(): default app, collection on.
    void initialize();

    // The single path by which every event leaves.
    virtual void logEvent(const QString& name, const platform::EventParameters& parameters);
    void logEvent(const QString& name) { logEvent(name, platform::EventParameters{}); }

    // Nulls dropped, booleans to 1/0, integers (as qint64) and doubles kept, everything else to
    // its text form cut to kMaxValueLength characters.
    static platform::EventParameters cleanParameters(const platform::EventParameters& parameters);
    // Bytes to kilobytes, rounded to the nearest integer with halves away from zero.
    static qint64 bytesToRoundedKb(qint64 bytes);

    // Document types are passed by name ("pdf", "word", "excel", ...), as documentTypeName()
    // gives them. Parameter order follows the event's parameters unless noted.

    // Document library and collections.
    void trackDocumentsScanned(int count);
    void trackViewModeChanged(const QString& viewMode, const QString& screen);
    void trackDocumentOpened(const QString& documentType, const QString& source);
    // The chosen type's name, or "all".
    void trackDocumentFilterChanged(const QString& filterType);
    void trackDocumentSearch(int resultCount);
    void trackDocumentSortChanged(const QString& sortType);
    void trackFileInfoViewed(const QString& documentType, const QString& fileExtension,
                             qint64 sizeBytes);
    void trackFileInfoAction(const QString& actionType, const QString& documentType);
    void trackRecentAdded(const QString& documentType);
    void trackRecentsCleared(int count);
    void trackBookmarkToggle(const QString& documentType, bool isBookmarked);
    void trackBookmarksCleared(int count);
    void trackPinToggle(const QString& documentType, bool isPinned);
    void trackPinnedCleared(int count);

    // Readers. `source`: "pdf_reader", "local" or "url".
    void trackReaderSessionStarted(const QString& documentType, const QString& source);
    // `documentType` first, as the readers call it: ("pdf", page, pages), ("excel", sheet, sheets).
    void trackReaderPageChanged(const QString& documentType, int pageNumber, int totalPages);
    void trackReaderSearchPerformed();
    // `speechRate` is sent only with "start" and "set_rate".
    void trackReaderTtsAction(const QString& action,
                              std::optional<double> speechRate = std::nullopt);

    // Notes.
    void trackNoteCreated(int pageNumber);
    void trackNoteCategoryCreated();
    void trackNoteCategoryDeleted();
    void trackNoteDeleted();
    void trackNotesCleared(const QString& scope);

    // Settings and storage.
    void trackSettingThemeChanged(const QString& themeMode);
    void trackSettingLanguageChanged(const QString& languageCode);
    void trackSettingsNavigation(const QString& destination);
    void trackStorageCacheViewed(qint64 cacheBytes);
    void trackStorageCacheCleared(qint64 clearedBytes);
    void trackStorageAppReset();

    // Default reader set-up.
    void trackDefaultReaderStatusChecked(bool isDefault);
    void trackDefaultReaderSetPreferred(const QString& packageName);
    void trackDefaultReaderSkipped();
    void trackDefaultReaderCompleted();

    // Onboarding and permission.
    void trackOnboardingStarted();
    void trackOnboardingPageViewed(int pageIndex);
    void trackOnboardingCompleted();
    void trackPermissionRequested();
    void trackPermissionResult(const QString& status);
    void trackPermissionOpenSettings();

    // FAQ and support.
    void trackFaqViewList(int totalFaqs);
    void trackFaqQuestionOpened(const QString& faqId, const QString& category);
    void trackFaqVoted(const QString& faqId, bool helpful);
    void trackFaqShared(const QString& faqId);
    void trackFaqCopied(const QString& faqId);
    void trackSupportFormOpened(const QString& formType);
    void trackSupportFormSubmitted(const QString& formType);
    void trackSupportFormError(const QString& formType);
};
