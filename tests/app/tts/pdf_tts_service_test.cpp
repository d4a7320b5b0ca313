#include <gtest/gtest.h>

#include <memory>

#include "features/reader/tts/engine/unavailable_tts_engine.h"
#include "features/reader/tts/service/pdf_tts_service.h"
#include "tts_test_support.h"

using tts_tests::FakeTtsEngine;

namespace {

struct Service {
    Service() {
        auto owned = std::make_unique<FakeTtsEngine>();
        engine = owned.get();
        service = std::make_unique<PdfTtsService>(std::move(owned));
    }
    FakeTtsEngine* engine;
    std::unique_ptr<PdfTtsService> service;
};

TEST(PdfTtsService, MapsTheReadingSpeedToTheEngineRate) {
    const std::pair<double, double> cases[] = {{0.5, 0.25}, {0.75, 0.375}, {1.0, 0.5},
                                               {1.5, 0.75}, {2.0, 1.0},    {3.0, 1.0},
                                               {0.1, 0.1},  {0.0, 0.1},    {-1.0, 0.1}};
    for (const auto& [speed, rate] : cases) {
        EXPECT_DOUBLE_EQ(PdfTtsService::engineRate(speed), rate) << speed;
    }
    Service s;
    s.service->setSpeechRate(2.0);
    s.service->setSpeechRate(0.5);
    ASSERT_EQ(s.engine->rates.size(), 2u);
    EXPECT_DOUBLE_EQ(s.engine->rates[0], 1.0);
    EXPECT_DOUBLE_EQ(s.engine->rates[1], 0.25);
}

TEST(PdfTtsService, SpeakPreparesOnceThenSetsLanguageAndRate) {
    Service s;
    EXPECT_FALSE(s.service->isPrepared());
    s.service->speak(QStringLiteral("Hello"), QStringLiteral("en-US"), 1.0);
    s.service->speak(QStringLiteral("Again"), QStringLiteral("hi-IN"), 2.0);
    EXPECT_TRUE(s.service->isPrepared());
    EXPECT_TRUE(s.engine->hasHandlers());
    EXPECT_DOUBLE_EQ(s.engine->volume, 1.0);
    EXPECT_DOUBLE_EQ(s.engine->pitch, 1.0);
    EXPECT_EQ(s.engine->languages, (QStringList{"en-US", "hi-IN"}));
    EXPECT_EQ(s.engine->rates, (std::vector<double>{0.5, 1.0}));
    EXPECT_EQ(s.engine->spoken, (QStringList{"Hello", "Again"}));
}

TEST(PdfTtsService, EmptyTextNeverReachesTheEngine) {
    Service s;
    s.service->speak(QString(), QStringLiteral("en-US"), 1.0);
    EXPECT_TRUE(s.engine->spoken.isEmpty());
    EXPECT_TRUE(s.engine->languages.isEmpty());
    EXPECT_FALSE(s.service->isPrepared());
}

TEST(PdfTtsService, FailedPreparationIsRetriedOnTheNextSpeak) {
    Service s;
    s.engine->failPreparation = 1;
    s.service->speak(QStringLiteral("One"), QStringLiteral("en-US"), 1.0);
    EXPECT_FALSE(s.service->isPrepared());
    // Speaking goes on regardless of the failed preparation.
    EXPECT_EQ(s.engine->spoken, QStringList{"One"});
    s.service->speak(QStringLiteral("Two"), QStringLiteral("en-US"), 1.0);
    EXPECT_TRUE(s.service->isPrepared());
}

TEST(PdfTtsService, IgnoresFailedSettingsStopAndPause) {
    Service s;
    s.engine->failSettings = true;
    QString error;
    s.service->setCallbacks(this, nullptr, [&](const QString& message) { error = message; });
    s.service->speak(QStringLiteral("Text"), QStringLiteral("en-US"), 1.0);
    s.service->stop();
    s.service->pause();
    EXPECT_EQ(s.engine->spoken, QStringList{"Text"});
    EXPECT_TRUE(error.isEmpty());
}

TEST(PdfTtsService, RefusedSpeakReachesTheErrorCallback) {
    Service s;
    QString error;
    s.service->setCallbacks(this, nullptr, [&](const QString& message) { error = message; });
    s.engine->speakFailure = QStringLiteral("no voice");
    s.service->speak(QStringLiteral("Text"), QStringLiteral("en-US"), 1.0);
    EXPECT_EQ(error, QStringLiteral("no voice"));
}

TEST(PdfTtsService, NotificationsGoToTheLastOwnerUntilItLeaves) {
    Service s;
    int first = 0;
    int second = 0;
    int a = 0;
    int b = 0;
    s.service->setCallbacks(
        &a, [&] { ++first; }, nullptr);
    s.service->speak(QStringLiteral("x"), QStringLiteral("en-US"), 1.0);
    s.service->setCallbacks(
        &b, [&] { ++second; }, nullptr);
    s.engine->complete();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // An earlier owner leaving does not take the current owner's callbacks with it.
    s.service->clearCallbacks(&a);
    s.engine->complete();
    EXPECT_EQ(second, 2);
    s.service->clearCallbacks(&b);
    s.engine->complete();
    s.engine->fail(QStringLiteral("late"));
    EXPECT_EQ(second, 2);
}

TEST(PdfTtsService, WithoutASpeechModuleEverySpeakIsAnError) {
    PdfTtsService service(std::make_unique<UnavailableTtsEngine>());
    QString error;
    service.setCallbacks(&error, nullptr, [&](const QString& message) { error = message; });
    service.speak(QStringLiteral("Text"), QStringLiteral("en-US"), 1.0);
    EXPECT_FALSE(error.isEmpty());
    service.stop();
    service.pause();
}

}  // namespace
