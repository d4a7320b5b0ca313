// Events of the document library, the collections, the readers and the notes.
#include "core/services/analytics_service.h"

using namespace Qt::StringLiterals;

void AnalyticsService::trackDocumentsScanned(int count) {
    logEvent(u"documents_scanned"_s, {{u"count"_s, count}, {u"has_documents"_s, count > 0}});
}

void AnalyticsService::trackViewModeChanged(const QString& viewMode, const QString& screen) {
    logEvent(u"view_mode_changed"_s, {{u"view_mode"_s, viewMode}, {u"screen"_s, screen}});
}

void AnalyticsService::trackDocumentOpened(const QString& documentType, const QString& source) {
    logEvent(u"document_open"_s, {{u"document_type"_s, documentType}, {u"source"_s, source}});
}

void AnalyticsService::trackDocumentFilterChanged(const QString& filterType) {
    logEvent(u"document_filter_changed"_s, {{u"filter_type"_s, filterType}});
}

void AnalyticsService::trackDocumentSearch(int resultCount) {
    logEvent(u"document_search"_s, {{u"result_count"_s, resultCount}});
}

void AnalyticsService::trackDocumentSortChanged(const QString& sortType) {
    logEvent(u"document_sort_changed"_s, {{u"sort_type"_s, sortType}});
}

void AnalyticsService::trackFileInfoViewed(const QString& documentType,
                                           const QString& fileExtension, qint64 sizeBytes) {
    logEvent(u"file_info_viewed"_s, {{u"document_type"_s, documentType},
                                     {u"file_extension"_s, fileExtension},
                                     {u"size_kb"_s, bytesToRoundedKb(sizeBytes)}});
}

void AnalyticsService::trackFileInfoAction(const QString& actionType, const QString& documentType) {
    logEvent(u"file_info_action"_s,
             {{u"action_type"_s, actionType}, {u"document_type"_s, documentType}});
}

void AnalyticsService::trackRecentAdded(const QString& documentType) {
    logEvent(u"recent_document_added"_s, {{u"document_type"_s, documentType}});
}

void AnalyticsService::trackRecentsCleared(int count) {
    logEvent(u"recents_cleared"_s, {{u"count"_s, count}});
}

void AnalyticsService::trackBookmarkToggle(const QString& documentType, bool isBookmarked) {
    logEvent(u"bookmark_toggle"_s,
             {{u"document_type"_s, documentType}, {u"is_bookmarked"_s, isBookmarked}});
}

void AnalyticsService::trackBookmarksCleared(int count) {
    logEvent(u"bookmarks_clear_all"_s, {{u"count"_s, count}});
}

void AnalyticsService::trackPinToggle(const QString& documentType, bool isPinned) {
    logEvent(u"pin_toggle"_s, {{u"document_type"_s, documentType}, {u"is_pinned"_s, isPinned}});
}

void AnalyticsService::trackPinnedCleared(int count) {
    logEvent(u"pinned_clear_all"_s, {{u"count"_s, count}});
}

void AnalyticsService::trackReaderSessionStarted(const QString& documentType,
                                                 const QString& source) {
    // Sessions handed over by the operating system are not told apart in this event.
    logEvent(
        u"reader_session_started"_s,
        {{u"document_type"_s, documentType}, {u"is_external"_s, false}, {u"source"_s, source}});
}

void AnalyticsService::trackReaderPageChanged(const QString& documentType, int pageNumber,
                                              int totalPages) {
    logEvent(u"reader_page_changed"_s, {{u"page_number"_s, pageNumber},
                                        {u"total_pages"_s, totalPages},
                                        {u"document_type"_s, documentType}});
}

void AnalyticsService::trackReaderSearchPerformed() {
    // Only searches with matches are reported, and only the PDF reader reports them.
    logEvent(u"reader_search_performed"_s,
             {{u"document_type"_s, u"pdf"_s}, {u"has_matches"_s, true}});
}

void AnalyticsService::trackReaderTtsAction(const QString& action,
                                            std::optional<double> speechRate) {
    platform::EventParameters parameters{{u"action"_s, action}};
    if (action == u"start"_s || action == u"set_rate"_s) {
        parameters.append({u"speech_rate"_s, speechRate ? QVariant(*speechRate) : QVariant()});
    }
    logEvent(u"reader_tts_action"_s, parameters);
}

void AnalyticsService::trackNoteCreated(int pageNumber) {
    logEvent(u"note_created"_s, {{u"page_number"_s, pageNumber}});
}

void AnalyticsService::trackNoteCategoryCreated() {
    logEvent(u"note_category_created"_s);
}

void AnalyticsService::trackNoteCategoryDeleted() {
    logEvent(u"note_category_deleted"_s);
}

void AnalyticsService::trackNoteDeleted() {
    logEvent(u"note_deleted"_s);
}

void AnalyticsService::trackNotesCleared(const QString& scope) {
    logEvent(u"notes_cleared"_s, {{u"scope"_s, scope}});
}
