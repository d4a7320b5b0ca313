#include "core/services/analytics_service.h"
#include "app/telemetry/telemetry_test_support.h"
#include "core/documents/document_type.h"
#include "platform/firebase/firebase_analytics.h"
#include "platform/firebase/firebase_core.h"
#include "platform/firebase/firebase_plugins.h"
#include "platform/firebase/measurement_protocol_sink.h"
#include "platform/platform_registry.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>

using platform::EventParameters;
using platform::FirebaseAnalytics;
using platform::FirebaseCore;
using platform::PlatformRegistry;

namespace {

class AnalyticsServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformRegistry::instance().reset();
        platform::registerFirebasePlugins(PlatformRegistry::instance(), m_sink);
    }
    void TearDown() override { PlatformRegistry::instance().reset(); }

    const RecordingTelemetrySink::Event& onlyEvent() const {
        EXPECT_EQ(m_sink->events.size(), 1u);
        return m_sink->events.back();
    }

    std::shared_ptr<RecordingTelemetrySink> m_sink = std::make_shared<RecordingTelemetrySink>();
    AnalyticsService m_service;
};

TEST_F(AnalyticsServiceTest, CleansParameterValuesInOrder) {
    const QString longText = QString(60, QLatin1Char('a')) + QString(90, QLatin1Char('b'));
    m_service.logEvent(
        QStringLiteral("cleaning"),
        {{QStringLiteral("long"), longText},
         {QStringLiteral("dropped"), QVariant()},
         {QStringLiteral("yes"), true},
         {QStringLiteral("no"), false},
         {QStringLiteral("count"), 42},
         {QStringLiteral("bytes"), qint64(5'000'000'000)},
         {QStringLiteral("rate"), 1.5},
         {QStringLiteral("list"), QStringList{QStringLiteral("x"), QStringLiteral("y")}},
         {QStringLiteral("date"), QDate(2024, 3, 9)},
         {QStringLiteral("short"), QStringLiteral("pdf")}});

    const auto& event = onlyEvent();
    EXPECT_EQ(event.name, QStringLiteral("cleaning"));
    EXPECT_EQ(event.parameterNames(), (QStringList{"long", "yes", "no", "count", "bytes", "rate",
                                                   "list", "date", "short"}));
    EXPECT_EQ(event.value("long").toString(), longText.left(100));
    EXPECT_EQ(event.value("long").toString().size(), 100);
    EXPECT_EQ(event.value("yes").typeId(), QMetaType::LongLong);
    EXPECT_EQ(event.value("yes").toLongLong(), 1);
    EXPECT_EQ(event.value("no").toLongLong(), 0);
    EXPECT_EQ(event.value("count").typeId(), QMetaType::LongLong);
    EXPECT_EQ(event.value("count").toLongLong(), 42);
    EXPECT_EQ(event.value("bytes").toLongLong(), 5'000'000'000);
    EXPECT_EQ(event.value("rate").typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(event.value("rate").toDouble(), 1.5);
    EXPECT_EQ(event.value("list").typeId(), QMetaType::QString);
    EXPECT_EQ(event.value("list").toString(), QStringLiteral("[x, y]"));
    EXPECT_EQ(event.value("date").toString(), QStringLiteral("2024-03-09"));
    EXPECT_EQ(event.value("short").toString(), QStringLiteral("pdf"));
}

TEST_F(AnalyticsServiceTest, CutNeverSplitsASurrogatePair) {
    // 99 letters, then an emoji (two UTF-16 units) straddling the 100-character limit.
    const QString text = QString(99, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x98\x80") +
                         QStringLiteral("tail");
    const EventParameters cleaned = AnalyticsService::cleanParameters({{"text", text}});
    ASSERT_EQ(cleaned.size(), 1);
    EXPECT_EQ(cleaned.front().second.toString(), QString(99, QLatin1Char('a')));
}

TEST_F(AnalyticsServiceTest, EventsWithoutUsableParametersAreSentWithoutParameters) {
    m_service.logEvent(
        QStringLiteral("all_null"),
        {{QStringLiteral("a"), QVariant()}, {QStringLiteral("b"), QVariant::fromValue(nullptr)}});
    m_service.logEvent(QStringLiteral("empty"), EventParameters{});
    m_service.logEvent(QStringLiteral("none"));

    ASSERT_EQ(m_sink->events.size(), 3u);
    for (const auto& event : m_sink->events) {
        EXPECT_FALSE(event.parameters.has_value()) << event.name.toStdString();
    }
}

TEST_F(AnalyticsServiceTest, SizesAreKilobytesRoundedHalfAwayFromZero) {
    const std::vector<std::pair<qint64, qint64>> cases = {
        {0, 0}, {511, 0}, {512, 1}, {1535, 1}, {1536, 2}, {1024 * 1024, 1024}, {-1536, -2}};
    for (const auto& [bytes, kb] : cases) {
        m_sink->events.clear();
        m_service.trackFileInfoViewed(QStringLiteral("pdf"), QStringLiteral("pdf"), bytes);
        EXPECT_EQ(onlyEvent().value("size_kb").toLongLong(), kb) << bytes << " bytes";
    }
}

struct TrackCase {
    std::function<void(AnalyticsService&)> call;
    QString event;
    QStringList parameters;
    EventParameters values;  // some of the values to check
};

// Every track operation with the event and parameter names it must send.
// clang-format off
std::vector<TrackCase> trackCases() {
    using S = AnalyticsService;
    const QString pdf = documentTypeName(DocumentType::pdf);
    return {
        {[](S& s) { s.trackDocumentsScanned(3); }, "documents_scanned",
         {"count", "has_documents"}, {{"count", 3}, {"has_documents", 1}}},
        {[](S& s) { s.trackDocumentsScanned(0); }, "documents_scanned",
         {"count", "has_documents"}, {{"has_documents", 0}}},
        {[](S& s) { s.trackViewModeChanged("grid", "bookmarks"); }, "view_mode_changed",
         {"view_mode", "screen"}, {{"view_mode", "grid"}, {"screen", "bookmarks"}}},
        {[pdf](S& s) { s.trackDocumentOpened(pdf, "recent"); }, "document_open",
         {"document_type", "source"}, {{"document_type", "pdf"}, {"source", "recent"}}},
        {[](S& s) { s.trackDocumentFilterChanged("all"); }, "document_filter_changed",
         {"filter_type"}, {{"filter_type", "all"}}},
        {[](S& s) { s.trackDocumentSearch(7); }, "document_search",
         {"result_count"}, {{"result_count", 7}}},
        {[](S& s) { s.trackDocumentSortChanged("nameAsc"); }, "document_sort_changed",
         {"sort_type"}, {{"sort_type", "nameAsc"}}},
        {[](S& s) { s.trackFileInfoViewed("word", "docx", 1536); }, "file_info_viewed",
         {"document_type", "file_extension", "size_kb"},
         {{"file_extension", "docx"}, {"size_kb", 2}}},
        {[](S& s) { s.trackFileInfoAction("share", "excel"); }, "file_info_action",
         {"action_type", "document_type"}, {{"action_type", "share"}}},
        {[](S& s) { s.trackRecentAdded("pdf"); }, "recent_document_added",
         {"document_type"}, {}},
        {[](S& s) { s.trackRecentsCleared(4); }, "recents_cleared",
         {"count"}, {{"count", 4}}},
        {[](S& s) { s.trackBookmarkToggle("pdf", true); }, "bookmark_toggle",
         {"document_type", "is_bookmarked"}, {{"is_bookmarked", 1}}},
        {[](S& s) { s.trackBookmarksCleared(2); }, "bookmarks_clear_all",
         {"count"}, {}},
        {[](S& s) { s.trackPinToggle("word", false); }, "pin_toggle",
         {"document_type", "is_pinned"}, {{"is_pinned", 0}}},
        {[](S& s) { s.trackPinnedCleared(5); }, "pinned_clear_all",
         {"count"}, {}},
        {[](S& s) { s.trackReaderSessionStarted("word", "url"); }, "reader_session_started",
         {"document_type", "is_external", "source"}, {{"is_external", 0}, {"source", "url"}}},
        {[](S& s) { s.trackReaderPageChanged("excel", 2, 3); }, "reader_page_changed",
         {"page_number", "total_pages", "document_type"},
         {{"page_number", 2}, {"total_pages", 3}, {"document_type", "excel"}}},
        {[](S& s) { s.trackReaderSearchPerformed(); }, "reader_search_performed",
         {"document_type", "has_matches"}, {{"document_type", "pdf"}, {"has_matches", 1}}},
        {[](S& s) { s.trackReaderTtsAction("start", 0.5); }, "reader_tts_action",
         {"action", "speech_rate"}, {{"speech_rate", 0.5}}},
        {[](S& s) { s.trackReaderTtsAction("set_rate", 1.25); }, "reader_tts_action",
         {"action", "speech_rate"}, {{"action", "set_rate"}}},
        {[](S& s) { s.trackReaderTtsAction("pause", 0.5); }, "reader_tts_action",
         {"action"}, {{"action", "pause"}}},
        {[](S& s) { s.trackNoteCreated(12); }, "note_created",
         {"page_number"}, {{"page_number", 12}}},
        {[](S& s) { s.trackNoteCategoryCreated(); }, "note_category_created", {}, {}},
        {[](S& s) { s.trackNoteCategoryDeleted(); }, "note_category_deleted", {}, {}},
        {[](S& s) { s.trackNoteDeleted(); }, "note_deleted", {}, {}},
        {[](S& s) { s.trackNotesCleared("category"); }, "notes_cleared",
         {"scope"}, {}},
        {[](S& s) { s.trackSettingThemeChanged("dark"); }, "setting_theme_changed",
         {"theme_mode"}, {{"theme_mode", "dark"}}},
        {[](S& s) { s.trackSettingLanguageChanged("hi"); }, "setting_language_changed",
         {"language_code"}, {}},
        {[](S& s) { s.trackSettingsNavigation("faq"); }, "settings_navigation",
         {"destination"}, {}},
        {[](S& s) { s.trackStorageCacheViewed(1535); }, "storage_cache_viewed",
         {"cache_size_kb"}, {{"cache_size_kb", 1}}},
        {[](S& s) { s.trackStorageCacheCleared(2560); }, "storage_cache_cleared",
         {"cleared_size_kb"}, {{"cleared_size_kb", 3}}},
        {[](S& s) { s.trackStorageAppReset(); }, "storage_app_reset", {}, {}},
        {[](S& s) { s.trackDefaultReaderStatusChecked(true); }, "default_reader_status_checked",
         {"is_default"}, {{"is_default", 1}}},
        {[](S& s) { s.trackDefaultReaderSetPreferred("org.gnome.Evince.desktop"); },
         "default_reader_set_preferred", {"package_name"}, {}},
        {[](S& s) { s.trackDefaultReaderSkipped(); }, "default_reader_skipped", {}, {}},
        {[](S& s) { s.trackDefaultReaderCompleted(); }, "default_reader_completed", {}, {}},
        {[](S& s) { s.trackOnboardingStarted(); }, "onboarding_started", {}, {}},
        {[](S& s) { s.trackOnboardingPageViewed(0); }, "onboarding_page_viewed",
         {"page_index"}, {{"page_index", 0}}},
        {[](S& s) { s.trackOnboardingCompleted(); }, "onboarding_completed", {}, {}},
        {[](S& s) { s.trackPermissionRequested(); }, "permission_requested", {}, {}},
        {[](S& s) { s.trackPermissionResult("permanently_denied"); }, "permission_result",
         {"status"}, {}},
        {[](S& s) { s.trackPermissionOpenSettings(); }, "permission_open_settings", {}, {}},
        {[](S& s) { s.trackFaqViewList(18); }, "faq_view_list",
         {"total_faqs"}, {}},
        {[](S& s) { s.trackFaqQuestionOpened("q3", "reading"); }, "faq_question_opened",
         {"faq_id", "category"}, {{"category", "reading"}}},
        {[](S& s) { s.trackFaqVoted("q3", false); }, "faq_voted",
         {"faq_id", "helpful"}, {{"helpful", 0}}},
        {[](S& s) { s.trackFaqShared("q4"); }, "faq_shared",
         {"faq_id"}, {{"faq_id", "q4"}}},
        {[](S& s) { s.trackFaqCopied("q5"); }, "faq_copied",
         {"faq_id"}, {}},
        {[](S& s) { s.trackSupportFormOpened("feedback"); }, "support_form_opened",
         {"form_type"}, {}},
        {[](S& s) { s.trackSupportFormSubmitted("report_issue"); }, "support_form_submitted",
         {"form_type"}, {}},
        {[](S& s) { s.trackSupportFormError("feedback"); }, "support_form_error",
         {"form_type"}, {}},
    };
}
// clang-format on

TEST_F(AnalyticsServiceTest, EveryTrackOperationSendsItsEvent) {
    const auto cases = trackCases();
    QSet<QString> names;
    for (const TrackCase& c : cases) {
        m_sink->events.clear();
        c.call(m_service);
        ASSERT_EQ(m_sink->events.size(), 1u) << c.event.toStdString();
        const auto& event = m_sink->events.front();
        names.insert(event.name);
        EXPECT_EQ(event.name, c.event);
        EXPECT_EQ(event.parameterNames(), c.parameters) << c.event.toStdString();
        EXPECT_EQ(event.parameters.has_value(), !c.parameters.isEmpty()) << c.event.toStdString();
        for (const auto& [key, expected] : c.values) {
            const QVariant actual = event.value(key);
            if (expected.typeId() == QMetaType::Double) {
                EXPECT_DOUBLE_EQ(actual.toDouble(), expected.toDouble()) << key.toStdString();
            } else if (expected.typeId() == QMetaType::Int) {
                EXPECT_EQ(actual.typeId(), QMetaType::LongLong) << key.toStdString();
                EXPECT_EQ(actual.toLongLong(), expected.toLongLong()) << key.toStdString();
            } else {
                EXPECT_EQ(actual.toString(), expected.toString()) << key.toStdString();
            }
        }
    }
    EXPECT_EQ(names.size(), 47);
}

TEST_F(AnalyticsServiceTest, IsInertWhenTheAnalyticsInstanceCannotBeObtained) {
    const auto analytics = PlatformRegistry::instance().get<FirebaseAnalytics>();
    analytics->setInstanceAvailable(false);
    m_service.initialize();
    for (const TrackCase& c : trackCases()) {
        c.call(m_service);
    }
    EXPECT_TRUE(m_sink->events.empty());

    // Not registered by the host at all.
    PlatformRegistry::instance().reset();
    AnalyticsService unregistered;
    unregistered.initialize();
    for (const TrackCase& c : trackCases()) {
        c.call(unregistered);
    }
    EXPECT_TRUE(m_sink->events.empty());
}

TEST_F(AnalyticsServiceTest, SendingFailuresAreSwallowedAndLogged) {
    LogCapture log;
    m_sink->failEvents = true;
    EXPECT_NO_THROW(m_service.trackFaqShared(QStringLiteral("q1")));
    EXPECT_TRUE(log.contains(QStringLiteral("Tracking event: faq_shared | params: {faq_id: q1}"),
                             QtDebugMsg));
    EXPECT_TRUE(log.contains(QStringLiteral("Failed to log event: faq_shared"), QtDebugMsg));
}

TEST_F(AnalyticsServiceTest, InitializeCreatesTheDefaultAppOnlyWhenNoneExists) {
    const auto core = PlatformRegistry::instance().get<FirebaseCore>();
    const auto analytics = PlatformRegistry::instance().get<FirebaseAnalytics>();
    analytics->setAnalyticsCollectionEnabled(false);
    LogCapture log;

    m_service.initialize();
    EXPECT_EQ(core->apps(), QStringList{FirebaseCore::kDefaultAppName});
    EXPECT_TRUE(analytics->isAnalyticsCollectionEnabled());
    EXPECT_TRUE(log.contains(
        QStringLiteral("Firebase Analytics initialized (collectionEnabled: true)"), QtDebugMsg));

    // A second initialisation of the default app would fail and end the operation early, so
    // collection being switched on again shows the existing app was reused.
    analytics->setAnalyticsCollectionEnabled(false);
    AnalyticsService second;
    second.initialize();
    EXPECT_EQ(core->apps(), QStringList{FirebaseCore::kDefaultAppName});
    EXPECT_TRUE(analytics->isAnalyticsCollectionEnabled());
}

TEST_F(AnalyticsServiceTest, FailedAppInitialisationLeavesCollectionAsItWas) {
    const auto core = PlatformRegistry::instance().get<FirebaseCore>();
    const auto analytics = PlatformRegistry::instance().get<FirebaseAnalytics>();
    analytics->setAnalyticsCollectionEnabled(false);
    core->setInitializationFails(true);

    EXPECT_NO_THROW(m_service.initialize());
    EXPECT_TRUE(core->apps().isEmpty());
    EXPECT_FALSE(analytics->isAnalyticsCollectionEnabled());
}

// A loopback HTTP server that answers every request with `status` and keeps the last request.
class CollectServer {
public:
    explicit CollectServer(int status) : m_status(status) {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] { accept(); });
        m_server.listen(QHostAddress::LocalHost);
    }
    QString endpoint() const {
        return QStringLiteral("http://127.0.0.1:%1/mp/collect").arg(m_server.serverPort());
    }
    bool received() const { return !m_body.isEmpty(); }
    QString target() const { return m_target; }
    QByteArray body() const { return m_body; }

private:
    void accept() {
        QTcpSocket* socket = m_server.nextPendingConnection();
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            buffer->append(socket->readAll());
            const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
            if (headerEnd < 0) {
                return;
            }
            const QByteArray headers = buffer->left(headerEnd).toLower();
            const qsizetype lengthAt = headers.indexOf("content-length:");
            const qsizetype length =
                lengthAt < 0
                    ? 0
                    : headers.mid(lengthAt + 15, headers.indexOf("\r\n", lengthAt) - lengthAt - 15)
                          .trimmed()
                          .toLongLong();
            if (buffer->size() < headerEnd + 4 + length) {
                return;
            }
            m_target = QString::fromLatin1(buffer->left(buffer->indexOf("\r\n")).split(' ')[1]);
            m_body = buffer->mid(headerEnd + 4, length);
            socket->write(QStringLiteral("HTTP/1.1 %1 X\r\nContent-Length: 0\r\n"
                                         "Connection: close\r\n\r\n")
                              .arg(m_status)
                              .toLatin1());
            socket->disconnectFromHost();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer m_server;
    int m_status;
    QString m_target;
    QByteArray m_body;
};

TEST(MeasurementProtocolSinkTest, PostsEventsAsJsonAndPassesThemOn) {
    CollectServer server(204);
    auto next = std::make_shared<RecordingTelemetrySink>();
    platform::MeasurementProtocolSink sink({server.endpoint(), "G-TEST", "s3cr3t"}, next);

    sink.eventLogged(QStringLiteral("faq_voted"),
                     EventParameters{{"faq_id", "q3"}, {"helpful", qint64(1)}});
    ASSERT_EQ(next->events.size(), 1u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.received(); }, 5000));

    const QUrl target(server.target());
    EXPECT_EQ(target.path(), QStringLiteral("/mp/collect"));
    const QUrlQuery query(target);
    EXPECT_EQ(query.queryItemValue("measurement_id"), QStringLiteral("G-TEST"));
    EXPECT_EQ(query.queryItemValue("api_secret"), QStringLiteral("s3cr3t"));
    const QJsonObject body = QJsonDocument::fromJson(server.body()).object();
    EXPECT_FALSE(body.value("client_id").toString().isEmpty());
    const QJsonObject event = body.value("events").toArray().at(0).toObject();
    EXPECT_EQ(event.value("name").toString(), QStringLiteral("faq_voted"));
    EXPECT_EQ(event.value("params").toObject().value("faq_id").toString(), QStringLiteral("q3"));
    EXPECT_EQ(event.value("params").toObject().value("helpful").toInt(), 1);
}

TEST(MeasurementProtocolSinkTest, RejectedEventsAreLoggedWithoutTheSecret) {
    CollectServer server(500);
    platform::MeasurementProtocolSink sink({server.endpoint(), "G-TEST", "s3cr3t"}, nullptr);
    LogCapture log;

    sink.eventLogged(QStringLiteral("note_deleted"), std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.anyContains("not delivered"); }, 5000));
    EXPECT_TRUE(QJsonDocument::fromJson(server.body())
                    .object()
                    .value("events")
                    .toArray()
                    .at(0)
                    .toObject()
                    .value("params")
                    .isUndefined());
    EXPECT_FALSE(log.anyContains(QStringLiteral("s3cr3t")));
}

}  // namespace
