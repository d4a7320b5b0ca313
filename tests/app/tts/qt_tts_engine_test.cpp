// Only in builds with Qt's text-to-speech module (see src/app/CMakeLists.txt).
#ifdef VELMORA_HAS_QT_TTS

#include <QTest>

#include <gtest/gtest.h>

#include "features/reader/tts/engine/qt_tts_engine.h"
#include "features/reader/tts/engine/qt_tts_worker.h"

namespace {

TEST(QtTtsEngine, MapsRateAndPitchOntoQtsScales) {
    const std::pair<double, double> rates[] = {{0.5, 0.0},  {1.0, 1.0}, {0.25, -0.5}, {0.1, -0.8},
                                               {0.75, 0.5}, {2.0, 1.0}, {0.0, -1.0}};
    for (const auto& [ours, qt] : rates) {
        EXPECT_NEAR(QtTtsWorker::qtRate(ours), qt, 1e-9) << ours;
    }
    EXPECT_DOUBLE_EQ(QtTtsWorker::qtPitch(1.0), 0.0);
    EXPECT_DOUBLE_EQ(QtTtsWorker::qtPitch(2.0), 1.0);
    EXPECT_DOUBLE_EQ(QtTtsWorker::qtPitch(0.5), -0.5);
}

TEST(QtTtsEngine, PrefersSpeechDispatcherThenFliteThenTheDefault) {
    EXPECT_EQ(QtTtsWorker::enginePreference({"flite", "speechd"}),
              (QStringList{"speechd", "flite", ""}));
    EXPECT_EQ(QtTtsWorker::enginePreference({"flite", "other"}), (QStringList{"flite", ""}));
    EXPECT_EQ(QtTtsWorker::enginePreference({}), QStringList{""});
}

TEST(QtTtsEngine, ChoosesTheVoiceLocaleForALanguageTag) {
    const QList<QLocale> available = {QLocale(QLocale::English, QLocale::UnitedKingdom),
                                      QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::Hindi, QLocale::India)};
    EXPECT_EQ(QtTtsWorker::bestLocale("en-US", available),
              QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(QtTtsWorker::bestLocale("hi-IN", available), QLocale(QLocale::Hindi, QLocale::India));
    EXPECT_EQ(QtTtsWorker::bestLocale("en-AU", available),
              QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_FALSE(
        QtTtsWorker::bestLocale("hi-IN", {QLocale(QLocale::English, QLocale::UnitedStates)}));
}

TEST(QtTtsEngine, MissingEngineReportsAnErrorInsteadOfSpeaking) {
    QtTtsEngine engine(QStringList{"no-such-engine"});
    QStringList errors;
    int completions = 0;
    engine.setErrorHandler([&](const QString& message) { errors.append(message); });
    engine.setCompletionHandler([&] { ++completions; });
    engine.setVolume(1.0);
    engine.setLanguage("en-US");
    engine.speak("Hello");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.isEmpty(); }, 5000));
    EXPECT_FALSE(errors.first().isEmpty());
    // A second request fails the same way; a stop before it drops nothing it should not.
    engine.stop();
    engine.speak("Again");
    ASSERT_TRUE(QTest::qWaitFor([&] { return errors.size() == 2; }, 5000));
    EXPECT_EQ(completions, 0);
}

TEST(QtTtsEngine, FailureOfAReplacedRequestIsDropped) {
    QtTtsEngine engine(QStringList{"no-such-engine"});
    QStringList errors;
    engine.setErrorHandler([&](const QString& message) { errors.append(message); });
    engine.speak("First");
    engine.stop();  // the failure of "First" arrives after this and is stale
    QTest::qWait(300);
    EXPECT_TRUE(errors.isEmpty());
}

TEST(QtTtsEngine, StopAndPauseBeforeAnySpeechStartNothing) {
    QtTtsEngine engine(QStringList{"no-such-engine"});
    QStringList errors;
    engine.setErrorHandler([&](const QString& message) { errors.append(message); });
    engine.stop();
    engine.pause();
    QTest::qWait(50);
    EXPECT_TRUE(errors.isEmpty());
}

TEST(QtTtsEngine, RequestsAfterShutDownDoNothing) {
    QtTtsEngine engine(QStringList{"no-such-engine"});
    QStringList errors;
    engine.setErrorHandler([&](const QString& message) { errors.append(message); });
    engine.speak("Before");
    ASSERT_TRUE(QTest::qWaitFor([&] { return errors.size() == 1; }, 5000));
    engine.shutDown();
    engine.speak("After");
    engine.stop();
    QTest::qWait(100);
    EXPECT_EQ(errors.size(), 1);
}

}  // namespace

#endif  // VELMORA_HAS_QT_TTS
