#include <gtest/gtest.h>

#include "boxstore/box_store_error.h"
#include "core/storage/settings_keys.h"
#include "features/settings/presentation/cubit/settings_cubit.h"
#include "settings_test_support.h"

using namespace settings_tests;
using boxstore::Value;

namespace {

class SettingsCubitTest : public ::testing::Test {
protected:
    std::shared_ptr<SettingsCubit> loadedCubit() {
        auto cubit = sl.get<SettingsCubit>();
        cubit->loadSettings();
        return cubit;
    }

    RegisteredSettings m_app;
};

TEST_F(SettingsCubitTest, LoadMapsTheStoredValuesAndAppliesKeepScreenOn) {
    const struct {
        const char* label;
        std::optional<std::int64_t> themeMode;
        std::optional<const char*> language;
        std::optional<bool> keepScreenOn;
        ThemeMode expectedTheme;
        const char* expectedLanguage;
        const char* expectedWakeLock;
    } cases[] = {
        {"fresh install", {}, {}, {}, ThemeMode::system, "system", "disable"},
        {"unknown theme number", 7, "en", false, ThemeMode::system, "en", "disable"},
        {"light", 1, "fr", {}, ThemeMode::light, "fr", "disable"},
        {"dark, kept on", 2, "hi", true, ThemeMode::dark, "hi", "enable"},
        {"explicit system", 0, "system", true, ThemeMode::system, "system", "enable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        m_app.settings->clear();
        if (c.themeMode) {
            m_app.settings->put(SettingsKeys::kThemeMode, *c.themeMode);
        }
        if (c.language) {
            m_app.settings->put(SettingsKeys::kSelectedLanguage, std::string(*c.language));
        }
        if (c.keepScreenOn) {
            m_app.settings->put(SettingsKeys::kKeepScreenOn, *c.keepScreenOn);
        }
        m_app.wakeLock->calls.clear();

        auto cubit = sl.get<SettingsCubit>();
        std::vector<SettingsState> seen;
        Subscription subscription =
            cubit->listen([&](const SettingsState& s) { seen.push_back(s); });
        cubit->loadSettings();

        ASSERT_EQ(seen.size(), 2u);
        EXPECT_TRUE(seen.front().isLoading);
        EXPECT_EQ(cubit->state().themeMode, c.expectedTheme);
        EXPECT_EQ(cubit->state().languageCode, QString::fromLatin1(c.expectedLanguage));
        EXPECT_EQ(cubit->state().keepScreenOn, c.keepScreenOn.value_or(false));
        EXPECT_FALSE(cubit->state().isLoading);
        EXPECT_EQ(cubit->state().error, std::nullopt);
        EXPECT_EQ(m_app.wakeLock->calls, QStringList{QString::fromLatin1(c.expectedWakeLock)});
    }
}

TEST_F(SettingsCubitTest, LoadFailureKeepsTheDefaultsAndRecordsTheError) {
    m_app.settings->put(SettingsKeys::kThemeMode, Value("dark"));
    auto cubit = loadedCubit();
    EXPECT_FALSE(cubit->state().isLoading);
    ASSERT_TRUE(cubit->state().error.has_value());
    EXPECT_TRUE(cubit->state().error->contains(QStringLiteral("themeMode")));
    EXPECT_EQ(cubit->state().themeMode, ThemeMode::system);
    EXPECT_TRUE(m_app.wakeLock->calls.isEmpty());
}

TEST_F(SettingsCubitTest, ThemeChoiceIsStoredAsItsNumberAndLoggedByName) {
    const struct {
        ThemeMode mode;
        std::int64_t stored;
        const char* name;
    } cases[] = {
        {ThemeMode::dark, 2, "dark"},
        {ThemeMode::light, 1, "light"},
        {ThemeMode::system, 0, "system"},
    };
    auto cubit = loadedCubit();
    for (const auto& c : cases) {
        cubit->updateThemeMode(c.mode);
        EXPECT_EQ(m_app.settings->get(SettingsKeys::kThemeMode), Value(c.stored)) << c.name;
        EXPECT_EQ(cubit->state().themeMode, c.mode);
        ASSERT_FALSE(m_app.analytics->events.empty());
        EXPECT_EQ(m_app.analytics->events.back().name, QStringLiteral("setting_theme_changed"));
        EXPECT_EQ(m_app.analytics->events.back().value(QStringLiteral("theme_mode")).toString(),
                  QString::fromLatin1(c.name));
    }
    // A new holder, as at the next start, reads the last choice.
    cubit->updateThemeMode(ThemeMode::dark);
    EXPECT_EQ(loadedCubit()->state().themeMode, ThemeMode::dark);
}

TEST_F(SettingsCubitTest, FailedThemeStoreKeepsTheThemeAndDoesNotThrow) {
    auto cubit = loadedCubit();
    m_app.analytics->events.clear();
    m_app.settings->close();
    EXPECT_NO_THROW(cubit->updateThemeMode(ThemeMode::dark));
    EXPECT_EQ(cubit->state().themeMode, ThemeMode::system);
    EXPECT_EQ(cubit->state().error, QStringLiteral("Box has already been closed."));
    EXPECT_TRUE(m_app.analytics->events.empty());
}

TEST_F(SettingsCubitTest, LanguageChoiceIsStoredAndLogged) {
    auto cubit = loadedCubit();
    cubit->updateLanguage(QStringLiteral("de"));
    EXPECT_EQ(m_app.settings->get(SettingsKeys::kSelectedLanguage), Value("de"));
    EXPECT_EQ(cubit->state().languageCode, QStringLiteral("de"));
    EXPECT_EQ(m_app.analytics->events.back().name, QStringLiteral("setting_language_changed"));
    EXPECT_EQ(m_app.analytics->events.back().value(QStringLiteral("language_code")).toString(),
              QStringLiteral("de"));
}

TEST_F(SettingsCubitTest, FailedLanguageStoreIsPassedOnAndKeepsTheOldLanguage) {
    m_app.settings->put(SettingsKeys::kSelectedLanguage, std::string("es"));
    auto cubit = loadedCubit();
    m_app.analytics->events.clear();
    m_app.settings->close();
    EXPECT_THROW(cubit->updateLanguage(QStringLiteral("fr")), boxstore::BoxStoreError);
    EXPECT_EQ(cubit->state().languageCode, QStringLiteral("es"));
    EXPECT_EQ(cubit->state().error, QStringLiteral("Box has already been closed."));
    EXPECT_TRUE(m_app.analytics->events.empty());
}

TEST_F(SettingsCubitTest, AnErrorStaysUntilAnotherReplacesIt) {
    const SettingsState failed = SettingsState{}.copyWith({.error = QStringLiteral("first")});
    const SettingsState later = failed.copyWith({.themeMode = ThemeMode::dark, .isLoading = false});
    EXPECT_EQ(later.error, QStringLiteral("first"));
    EXPECT_EQ(later.themeMode, ThemeMode::dark);
    EXPECT_EQ(later.copyWith({.error = QStringLiteral("second")}).error, QStringLiteral("second"));
}

TEST(SettingsCubitWithoutAnalyticsTest, NothingIsLoggedAndStoringStillWorks) {
    RegisteredSettings app(/*withAnalytics=*/false);
    auto cubit = sl.get<SettingsCubit>();
    cubit->loadSettings();
    cubit->updateThemeMode(ThemeMode::light);
    cubit->updateLanguage(QStringLiteral("hi"));
    EXPECT_EQ(app.settings->get(SettingsKeys::kThemeMode), Value(std::int64_t{1}));
    EXPECT_EQ(app.settings->get(SettingsKeys::kSelectedLanguage), Value("hi"));
    EXPECT_TRUE(app.analytics->events.empty());
}

TEST_F(SettingsCubitTest, RegistryBuildsANewHolderPerRequestAndSharesTheRest) {
    auto first = sl.get<SettingsCubit>();
    auto second = sl.get<SettingsCubit>();
    EXPECT_NE(first, second);
    EXPECT_EQ(sl.get<GetLanguageUseCase>(), sl.get<GetLanguageUseCase>());
    EXPECT_EQ(sl.get<SettingsRepository>(), sl.get<SettingsRepository>());
    // One holder's change is read by the next one.
    first->updateLanguage(QStringLiteral("fr"));
    second->loadSettings();
    EXPECT_EQ(second->state().languageCode, QStringLiteral("fr"));
}

}  // namespace
