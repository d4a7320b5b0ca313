#include <gtest/gtest.h>

#include "core/storage/settings_keys.h"
#include "core/storage/stored_value_type_error.h"
#include "features/default_reader/data/datasources/default_reader_local_data_source_impl.h"
#include "features/faq/data/datasources/faq_local_data_source_impl.h"
#include "features/onboarding/data/datasources/onboarding_local_data_source_impl.h"
#include "features/reader/data/datasources/reader_local_data_source_impl.h"
#include "features/settings/data/datasources/settings_local_data_source_impl.h"
#include "core/theme/theme_mode_values.h"
#include "temp_box_store.h"

namespace {

using boxstore::Value;

class SettingsDataSourcesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_store.isValid()); }

    TempBoxStore m_store;
    std::shared_ptr<boxstore::Box> m_settings = m_store.box(BoxNames::kSettings);
    SettingsLocalDataSourceImpl m_source{m_settings};
};

TEST_F(SettingsDataSourcesTest, MissingSettingsReadAsNone) {
    EXPECT_EQ(m_source.getLanguage(), std::nullopt);
    EXPECT_EQ(m_source.getThemeMode(), std::nullopt);
    EXPECT_EQ(m_source.getKeepScreenOn(), std::nullopt);
    m_settings->put(SettingsKeys::kThemeMode, Value());
    EXPECT_EQ(m_source.getThemeMode(), std::nullopt);
}

TEST_F(SettingsDataSourcesTest, SavedSettingsAreReadBackAfterAReopen) {
    m_source.saveLanguage(QStringLiteral("hi"));
    m_source.saveThemeMode(2);
    m_store.reopen();
    SettingsLocalDataSourceImpl reopened(m_store.box(BoxNames::kSettings));
    EXPECT_EQ(reopened.getLanguage(), QStringLiteral("hi"));
    EXPECT_EQ(reopened.getThemeMode(), 2);
}

TEST_F(SettingsDataSourcesTest, StoredValuesOfAnotherKindMakeTheReadFail) {
    const struct {
        const char* key;
        Value stored;
    } cases[] = {
        {SettingsKeys::kSelectedLanguage, Value(std::int64_t{1})},
        {SettingsKeys::kThemeMode, Value("dark")},
        {SettingsKeys::kThemeMode, Value(2.0)},
        {SettingsKeys::kThemeMode, Value(true)},
        {SettingsKeys::kKeepScreenOn, Value(std::int64_t{1})},
        {SettingsKeys::kKeepScreenOn, Value("true")},
    };
    for (const auto& c : cases) {
        m_settings->put(c.key, c.stored);
        try {
            m_source.getLanguage();
            m_source.getThemeMode();
            m_source.getKeepScreenOn();
            ADD_FAILURE() << c.key << " read without error";
        } catch (const StoredValueTypeError& error) {
            EXPECT_EQ(error.key(), QString::fromLatin1(c.key));
        }
        m_settings->remove(c.key);
    }
    m_settings->put(SettingsKeys::kKeepScreenOn, true);
    EXPECT_EQ(m_source.getKeepScreenOn(), true);
}

TEST_F(SettingsDataSourcesTest, ThemeModeIsReturnedAsStoredAndUnknownNumbersFollowTheSystem) {
    const struct {
        std::optional<qint64> stored;
        ThemeMode expected;
    } cases[] = {
        {std::nullopt, ThemeMode::system},
        {0, ThemeMode::system},
        {1, ThemeMode::light},
        {2, ThemeMode::dark},
        {7, ThemeMode::system},
        {-1, ThemeMode::system},
        {(qint64{1} << 33) + 1, ThemeMode::system},
    };
    for (const auto& c : cases) {
        if (c.stored) {
            m_settings->put(SettingsKeys::kThemeMode, std::int64_t{*c.stored});
        } else {
            m_settings->remove(SettingsKeys::kThemeMode);
        }
        EXPECT_EQ(m_source.getThemeMode(), c.stored);
        EXPECT_EQ(ThemeModeValues::fromStored(m_source.getThemeMode()), c.expected);
    }
    for (ThemeMode mode : {ThemeMode::system, ThemeMode::light, ThemeMode::dark}) {
        EXPECT_EQ(ThemeModeValues::fromStored(ThemeModeValues::toStored(mode)), mode);
    }
}

TEST_F(SettingsDataSourcesTest, OnboardingFlagDefaultsToFalseAndIsCached) {
    OnboardingLocalDataSourceImpl onboarding(m_settings);
    EXPECT_FALSE(onboarding.getOnboardingComplete());
    onboarding.cacheOnboardingComplete();
    EXPECT_TRUE(onboarding.getOnboardingComplete());
    EXPECT_EQ(m_settings->get(SettingsKeys::kHasCompletedOnboarding), Value(true));
    m_settings->put(SettingsKeys::kHasCompletedOnboarding, std::int64_t{1});
    EXPECT_THROW(onboarding.getOnboardingComplete(), StoredValueTypeError);
}

TEST_F(SettingsDataSourcesTest, DefaultReaderSetupStoresItsFlag) {
    DefaultReaderLocalDataSourceImpl defaultReader(m_settings);
    defaultReader.setHasCompletedSetup();
    EXPECT_EQ(m_settings->get(SettingsKeys::kHasCompletedDefaultReaderSetup), Value(true));
}

TEST_F(SettingsDataSourcesTest, FaqVotesAreNoneUntilCast) {
    FaqLocalDataSourceImpl faq(m_store.box(BoxNames::kFaqVotes));
    EXPECT_EQ(faq.getFaqVote(QStringLiteral("q1")), std::nullopt);
    faq.saveFaqVote(QStringLiteral("q1"), false);
    faq.saveFaqVote(QStringLiteral("q2"), true);
    EXPECT_EQ(faq.getFaqVote(QStringLiteral("q1")), false);
    EXPECT_EQ(faq.getFaqVote(QStringLiteral("q2")), true);
    faq.saveFaqVote(QStringLiteral("q1"), true);
    EXPECT_EQ(faq.getFaqVote(QStringLiteral("q1")), true);
}

TEST_F(SettingsDataSourcesTest, LastReadPageDefaultsToOnePerDocument) {
    ReaderLocalDataSourceImpl reader(m_store.box(BoxNames::kReaderState));
    EXPECT_EQ(reader.getLastReadPage(QStringLiteral("/docs/never-opened.pdf")), 1);
    reader.saveLastReadPage(QStringLiteral("/docs/a.pdf"), 14);
    EXPECT_EQ(reader.getLastReadPage(QStringLiteral("/docs/a.pdf")), 14);
    EXPECT_EQ(reader.getLastReadPage(QStringLiteral("/docs/b.pdf")), 1);
    reader.saveLastReadPage(QStringLiteral("/docs/a.pdf"), 2);
    EXPECT_EQ(reader.getLastReadPage(QStringLiteral("/docs/a.pdf")), 2);
}

}  // namespace
