#include <QCoroTask>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "app/documents/document_test_support.h"
#include "app/shell/shell_fixture.h"
#include "app/storage/temp_box_store.h"
#include "features/settings/presentation/cubit/settings_cubit.h"
#include "boxstore/box_store_error.h"
#include "core/documents/document_model.h"
#include "core/services/library_content_index_service.h"
#include "core/storage/box_names.h"
#include "core/storage/settings_keys.h"
#include "core/widgets/app_dialog.h"
#include "core/widgets/settings_tile.h"
#include "core/widgets/snackbar_service.h"
#include "features/recent/presentation/cubit/recent_documents_cubit.h"
#include "features/storage_reset/data/repositories/storage_reset_repository_impl.h"
#include "features/storage_reset/presentation/cubit/storage_reset_cubit.h"
#include "features/storage_reset/presentation/pages/storage_reset_page.h"

namespace {

using document_tests::RecordingAnalytics;

TEST(StorageResetSizeText, OneDecimalAndTheLargestFittingUnit) {
    const std::pair<qint64, const char*> cases[] = {
        {0, "0 B"},          {-5, "0 B"},           {1000, "1000.0 B"},
        {1023, "1023.0 B"},  {1024, "1.0 KB"},      {1536, "1.5 KB"},
        {1048576, "1.0 MB"}, {5LL << 30, "5.0 GB"}, {3LL << 50, "3072.0 TB"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(StorageResetPage::formatSize(bytes), QString::fromLatin1(text)) << bytes;
    }
}

// A box whose clear fails, as a full disk makes it fail; everything else goes to the real box.
class FailingClearBox : public boxstore::Box {
public:
    explicit FailingClearBox(std::shared_ptr<boxstore::Box> inner) : m_inner(std::move(inner)) {}
    const std::string& name() const override { return m_inner->name(); }
    boxstore::ValueType valueType() const override { return m_inner->valueType(); }
    bool isOpen() const override { return m_inner->isOpen(); }
    boxstore::Value get(const boxstore::Key& key, const boxstore::Value& fallback) const override {
        return m_inner->get(key, fallback);
    }
    bool containsKey(const boxstore::Key& key) const override { return m_inner->containsKey(key); }
    std::size_t length() const override { return m_inner->length(); }
    std::vector<boxstore::Key> keys() const override { return m_inner->keys(); }
    std::vector<boxstore::Value> values() const override { return m_inner->values(); }
    std::vector<std::pair<boxstore::Key, boxstore::Value>> toMap() const override {
        return m_inner->toMap();
    }
    void put(const boxstore::Key& key, const boxstore::Value& value) override { m_inner->put(key, value); }
    void putAll(const std::vector<std::pair<boxstore::Key, boxstore::Value>>& entries) override {
        m_inner->putAll(entries);
    }
    void remove(const boxstore::Key& key) override { m_inner->remove(key); }
    void deleteAll(const std::vector<boxstore::Key>& keys) override { m_inner->deleteAll(keys); }
    std::size_t clear() override { throw boxstore::BoxStoreError("No space left on device"); }
    void compact() override { m_inner->compact(); }
    void close() override { m_inner->close(); }
    boxstore::WatchId watch(const boxstore::Key& key,
                            std::function<void(const boxstore::ChangeEvent&)> onChange) override {
        return m_inner->watch(key, std::move(onChange));
    }
    void unwatch(boxstore::WatchId id) override { m_inner->unwatch(id); }
    std::size_t deletedEntries() const override { return m_inner->deletedEntries(); }
    std::string dataFilePath() const override { return m_inner->dataFilePath(); }

private:
    std::shared_ptr<boxstore::Box> m_inner;
};

TEST(StorageResetCubitTest, AFailedBoxEndsTheResetAndLeavesTheRestReadable) {
    TempBoxStore store;
    auto settings = store.box(BoxNames::kSettings);
    auto recent = store.box(BoxNames::kRecentDocuments);
    auto bookmarks = store.box(BoxNames::kBookmarks);
    auto readerState = store.box(BoxNames::kReaderState);
    settings->put("themeMode", boxstore::Value(2));
    recent->put("a", boxstore::Value(boxstore::Map{{"id", boxstore::Value("a")}}));
    bookmarks->put("b", boxstore::Value(boxstore::Map{{"id", boxstore::Value("b")}}));
    readerState->put("c", boxstore::Value(4));
    auto repository = std::make_shared<StorageResetRepositoryImpl>(
        std::make_shared<CacheManagementService>([] { return QString(); }, nullptr),
        std::vector<std::shared_ptr<boxstore::Box>>{settings, recent,
                                                    std::make_shared<FailingClearBox>(bookmarks),
                                                    readerState});
    auto analytics = std::make_shared<RecordingAnalytics>();
    int reloads = 0;
    StorageResetCubit cubit({std::make_shared<GetCacheSizeUseCase>(repository),
                             std::make_shared<ClearCacheUseCase>(repository),
                             std::make_shared<ResetApplicationUseCase>(repository)},
                            analytics, [&reloads] { ++reloads; });
    cubit.resetApplication();

    EXPECT_EQ(cubit.state().status, StorageResetStatus::error);
    EXPECT_EQ(cubit.state().error, QStringLiteral("No space left on device"));
    EXPECT_EQ(cubit.state().successMessage, std::nullopt);
    // Cleared before the failure: empty; from the failing one on: whole.
    EXPECT_EQ(settings->length(), 0u);
    EXPECT_EQ(recent->length(), 0u);
    EXPECT_EQ(bookmarks->length(), 1u);
    EXPECT_EQ(readerState->get("c"), boxstore::Value(4));
    // The lists still reload what was emptied; no reset is logged.
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(analytics->events.empty());
}

class StorageResetPageTest : public shell_tests::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        auto settings = sl.get<boxstore::Box>();
        settings->put(SettingsKeys::kSelectedLanguage, boxstore::Value("de"));
        settings->put(SettingsKeys::kHasCompletedOnboarding, boxstore::Value(true));
        SnackbarService::setDisplayDurationForTesting(60000);
    }

    void TearDown() override {
        SnackbarService::setDisplayDurationForTesting(0);
        ShellFixture::TearDown();
    }

    StorageResetPage* openPage() {
        startApp();
        EXPECT_TRUE(waitForLocation("/home"));
        AppRouter::router().push(QStringLiteral("/storage-reset"));
        EXPECT_TRUE(waitForLocation("/storage-reset"));
        return find<StorageResetPage>(QStringLiteral("storageResetPage"));
    }

    SettingsTile* tile(const char* name) const { return find<SettingsTile>(QString::fromLatin1(name)); }

    // Answers the next confirmation dialog: a button by object name, or Escape when empty.
    void answerDialog(const QString& button, QString* seenText = nullptr) {
        QTimer::singleShot(0, window.get(), [this, button, seenText] {
            AppDialog* dialog = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&] {
                dialog = window->findChild<AppDialog*>(QStringLiteral("confirmActionDialog"));
                return dialog != nullptr && dialog->isVisible();
            }));
            if (seenText != nullptr) {
                for (QLabel* label : dialog->findChildren<QLabel*>()) {
                    *seenText += label->text() + QLatin1Char('\n');
                }
            }
            if (button.isEmpty()) {
                QTest::keyClick(dialog, Qt::Key_Escape);
            } else {
                QTest::mouseClick(dialog->findChild<QPushButton*>(button), Qt::LeftButton);
            }
        });
    }

    QString snackbarText() const {
        QWidget* bar = SnackbarService::current(window.get());
        auto* label = bar ? bar->findChild<QLabel*>(QStringLiteral("snackbarMessage")) : nullptr;
        return label ? label->text() : QString();
    }

    QString cacheFile(const QString& name, qint64 size) {
        return document_tests::writeFile(AppFolders::current().temp + QLatin1Char('/') + name,
                                         QByteArray(size, 'x'));
    }
};

TEST_F(StorageResetPageTest, ShowsTheCacheSizeAndClearsIt) {
    cacheFile("external_documents/a.pdf", 1000);
    cacheFile("online_documents/b.pdf", 536);
    const QString nested = cacheFile("online_documents/keep/c.pdf", 99);
    auto analytics = std::make_shared<RecordingAnalytics>();
    sl.registerLazySingleton<AnalyticsService>([analytics] { return analytics; });
    ASSERT_NE(openPage(), nullptr);
    // The page's texts are English in every language.
    EXPECT_EQ(find<QLabel>(QStringLiteral("cacheSectionHeader"))->text(), QStringLiteral("CACHE"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return tile("clearCacheTile")->subtitle() == QStringLiteral("Cache size: 1.5 KB"); }));

    QString dialogText;
    answerDialog(QStringLiteral("confirmActionConfirm"), &dialogText);
    QTest::mouseClick(tile("clearCacheTile"), Qt::LeftButton);
    EXPECT_TRUE(dialogText.contains(QStringLiteral("Clear Cache?")));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return tile("clearCacheTile")->subtitle() == QStringLiteral("Cache size: 0 B"); }));
    EXPECT_EQ(snackbarText(), QStringLiteral("Cache cleared successfully"));
    EXPECT_TRUE(QFile::exists(nested));
    bool logged = false;
    for (const auto& event : analytics->events) {
        logged = logged || event.name == QStringLiteral("storage_cache_cleared");
    }
    EXPECT_TRUE(logged);
}

// The library's text index is a cache as well: its size is part of the one shown, and clearing
// the cache drops it (it is built again from the next scan).
TEST_F(StorageResetPageTest, TheTextIndexCountsAsCacheAndIsClearedWithIt) {
    cacheFile("online_documents/b.pdf", 536);
    QTemporaryDir folder;
    const QString csv = document_tests::writeFile(folder.filePath("prices.csv"), "item,price\nwidget,12\n");
    auto index = std::make_shared<LibraryContentIndexService>(folder.filePath("content-index.sqlite"));
    sl.registerLazySingleton<LibraryContentSearch>([index] { return index; });
    index->updateLibrary({DocumentModel::fromFile(csv, QStringLiteral("prices.csv"), QFileInfo(csv).size(),
                                                  QFileInfo(csv).lastModified())});
    ASSERT_TRUE(QTest::qWaitFor([&] { return index->progress().indexed == 1 && !index->progress().building; }, 20000));
    const qint64 indexSize = index->sizeOnDisk();
    ASSERT_GT(indexSize, 0);

    ASSERT_NE(openPage(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return tile("clearCacheTile")->subtitle() != QStringLiteral("Cache size: 536 B") &&
               tile("clearCacheTile")->subtitle().startsWith(QStringLiteral("Cache size: "));
    }));
    EXPECT_NE(tile("clearCacheTile")->subtitle(), QStringLiteral("Cache size: 0 B"));
    answerDialog(QStringLiteral("confirmActionConfirm"));
    QTest::mouseClick(tile("clearCacheTile"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return tile("clearCacheTile")->subtitle() == QStringLiteral("Cache size: 0 B"); }));
    EXPECT_EQ(index->sizeOnDisk(), 0);
    EXPECT_TRUE(QCoro::waitFor(index->search(QStringLiteral("widget"), 10)).isEmpty());
}

TEST_F(StorageResetPageTest, CancellingOrDismissingTheDialogsChangesNothing) {
    cacheFile("external_documents/a.pdf", 10);
    sl.get<boxstore::Box>(QString::fromLatin1(BoxNames::kReaderStateBox))->put("x", boxstore::Value(3));
    ASSERT_NE(openPage(), nullptr);
    for (const char* tileName : {"clearCacheTile", "resetApplicationTile"}) {
        for (const QString& button : {QStringLiteral("confirmActionCancel"), QString()}) {
            answerDialog(button);
            QTest::mouseClick(tile(tileName), Qt::LeftButton);
            QTest::qWait(20);
            EXPECT_EQ(AppRouter::router().location(), QStringLiteral("/storage-reset"));
        }
    }
    EXPECT_EQ(tile("clearCacheTile")->subtitle(), QStringLiteral("Cache size: 10.0 B"));
    EXPECT_EQ(sl.get<boxstore::Box>(QString::fromLatin1(BoxNames::kReaderStateBox))->length(), 1u);
}

TEST_F(StorageResetPageTest, ResetEmptiesTheFourBoxesKeepsTheOthersAndShowsTheIntroduction) {
    auto named = [](const char* instance) { return sl.get<boxstore::Box>(QString::fromLatin1(instance)); };
    named(BoxNames::kReaderStateBox)->put("/docs/a.pdf", boxstore::Value(7));
    named(BoxNames::kPinnedBox)->put("p", boxstore::Value(boxstore::Map{{"id", boxstore::Value("p")}}));
    named(BoxNames::kFaqVotesBox)->put("faq_1", boxstore::Value(true));
    named(BoxNames::kNotesBox)->put("n", boxstore::Value(boxstore::Map{{"id", boxstore::Value("n")}}));
    named(BoxNames::kNoteCategoriesBox)->put("c", boxstore::Value(boxstore::Map{{"id", boxstore::Value("c")}}));
    const QString cached = cacheFile("external_documents/a.pdf", 10);
    ASSERT_NE(openPage(), nullptr);
    RecentDocumentsCubit& recent = AppStateHolders::of<RecentDocumentsCubit>();
    // The recent list keeps only files that exist: the cached file serves.
    DocumentEntity opened = document_tests::record("a.pdf");
    opened.id = opened.path = cached;
    QCoro::waitFor(recent.addRecent(opened));
    ASSERT_TRUE(QTest::qWaitFor([&] { return recent.state().recentDocuments.size() == 1; }));
    ASSERT_EQ(named(BoxNames::kRecentBox)->length(), 1u);
    ASSERT_EQ(AppStateHolders::of<SettingsCubit>().state().languageCode, QStringLiteral("de"));

    QString dialogText;
    answerDialog(QStringLiteral("confirmActionConfirm"), &dialogText);
    QTest::mouseClick(tile("resetApplicationTile"), Qt::LeftButton);
    EXPECT_TRUE(dialogText.contains(QStringLiteral("This action cannot be undone.")));
    ASSERT_TRUE(waitForLocation("/onboarding"));
    EXPECT_EQ(snackbarText(), QStringLiteral("Application reset. Please restart if needed."));

    EXPECT_EQ(sl.get<boxstore::Box>()->length(), 0u);
    for (const char* emptied : {BoxNames::kRecentBox, BoxNames::kBookmarkBox, BoxNames::kReaderStateBox}) {
        EXPECT_EQ(named(emptied)->length(), 0u) << emptied;
    }
    for (const char* kept : {BoxNames::kPinnedBox, BoxNames::kFaqVotesBox, BoxNames::kNotesBox,
                             BoxNames::kNoteCategoriesBox}) {
        EXPECT_EQ(named(kept)->length(), 1u) << kept;
    }
    EXPECT_TRUE(QFile::exists(cached));
    // The shared holders follow the emptied boxes without a restart.
    EXPECT_TRUE(QTest::qWaitFor([&] { return recent.state().recentDocuments.isEmpty(); }));
    EXPECT_EQ(AppStateHolders::of<SettingsCubit>().state().languageCode, QStringLiteral("system"));
}

}  // namespace
