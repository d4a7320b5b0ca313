#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>

#include "app/shell/shell_fixture.h"
#include "app/widgets/widget_test_support.h"
#include "core/storage/box_names.h"
#include "core/storage/settings_keys.h"
#include "features/settings/presentation/cubit/settings_cubit.h"
#include "l10n/app_localizations.h"

using shell_tests::ShellFixture;

namespace {

class ThemeSettingTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        auto settings = sl.get<boxstore::Box>();
        settings->put(SettingsKeys::kSelectedLanguage, boxstore::Value("en"));
        settings->put(SettingsKeys::kHasCompletedOnboarding, boxstore::Value(true));
    }

    ScopedAppTheme m_restore{AppTheme::current()};
};

TEST_F(ThemeSettingTest, TheThemeListShowsEveryEntryInFullInEachLanguageAndTheme) {
    startApp();
    ASSERT_TRUE(waitForLocation("/home"));
    AppRouter::router().go("/settings");
    auto* box = find<QComboBox>("themeModeBox");
    ASSERT_NE(box, nullptr);
    SettingsCubit& settings = AppStateHolders::of<SettingsCubit>();
    for (const QString& language : AppLocale::supportedLanguageCodes()) {
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            const bool dark = mode == ThemeMode::dark;
            SCOPED_TRACE(language.toStdString() + (dark ? " dark" : " light"));
            settings.updateLanguage(language);
            settings.updateThemeMode(mode);
            ASSERT_TRUE(waitUntil([&] {
                return AppTheme::current() == AppTheme::brightnessFor(mode) &&
                       AppLocalizations::of().themeSystem() == box->itemText(0);
            }));
            QTest::mouseClick(box, Qt::LeftButton);
            QAbstractItemView* list = box->view();
            ASSERT_TRUE(waitUntil([list] { return list->isVisible(); }));
            QWidget* popup = list->window();
            // Nothing to scroll, no scroll arrows: every entry is there at once.
            EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
            for (QWidget* child : popup->findChildren<QWidget*>()) {
                if (QLatin1String(child->metaObject()->className()).contains(QLatin1String("Scroller"))) {
                    EXPECT_FALSE(child->isVisible()) << child->metaObject()->className();
                }
            }
            for (int row = 0; row < box->count(); ++row) {
                SCOPED_TRACE(box->itemText(row).toStdString());
                const QRect item = list->visualRect(box->model()->index(row, 0));
                ASSERT_FALSE(item.isEmpty());
                // Whole rows in the list's visible height, the text within its width.
                const QRect viewport = list->viewport()->rect();
                EXPECT_GE(item.top(), viewport.top());
                EXPECT_LE(item.bottom(), viewport.bottom()) << "row of " << item.height() << " in "
                                                            << viewport.height();
                const QRect inPopup(list->viewport()->mapTo(popup, item.topLeft()), item.size());
                EXPECT_GE(inPopup.top(), 0);
                EXPECT_LE(inPopup.bottom(), popup->height() - 1);
                EXPECT_LE(list->fontMetrics().horizontalAdvance(box->itemText(row)), viewport.width());
            }
            box->hidePopup();
            ASSERT_TRUE(waitUntil([list] { return !list->isVisible(); }));
        }
    }
}

}  // namespace
