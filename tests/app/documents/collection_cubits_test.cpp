#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

#include <QThread>

#include "app/documents/registered_documents.h"
#include "core/document_views/document_list_model.h"
#include "core/storage/settings_keys.h"
#include "features/bookmarks/presentation/cubit/bookmarks_cubit.h"
#include "features/documents/data/datasources/document_local_data_source.h"
#include "core/documents/document_model.h"
#include "features/documents/data/services/document_scanner_service.h"
#include "features/documents/domain/usecases/delete_document_use_case.h"
#include "features/documents/domain/usecases/rename_document_use_case.h"
#include "features/documents/domain/usecases/save_as_copy_use_case.h"
#include "features/documents/presentation/cubit/all_documents_cubit.h"
#include "features/file_info/presentation/cubit/file_info_cubit.h"
#include "features/pinned/data/datasources/pinned_local_data_source.h"
#include "features/pinned/presentation/cubit/pinned_documents_cubit.h"
#include "features/recent/presentation/cubit/recent_documents_cubit.h"

using namespace document_tests;

namespace {

class CollectionCubitsTest : public ::testing::Test {
protected:
    DocumentEntity onDisk(const QString& name) {
        const QString path = m_app.file(name);
        return DocumentModel::fromFile(path, name, 9, QDateTime::fromSecsSinceEpoch(1'600'000'000));
    }
    // Times are stored in whole milliseconds; consecutive stamps must differ to order.
    static void nextMillisecond() { QThread::msleep(2); }

    QStringList eventNames() const {
        QStringList names;
        for (const auto& event : m_app.analytics->events) {
            names.append(event.name);
        }
        return names;
    }
    const RecordingAnalytics::Event& lastEvent() const { return m_app.analytics->events.back(); }

    RegisteredDocuments m_app;
};

QStringList recentNames(const RecentDocumentsState& state) {
    QStringList names;
    for (const auto& entry : state.recentDocuments) {
        names.append(entry.document.name);
    }
    return names;
}

TEST_F(CollectionCubitsTest, RecentsAreNewestFirstOnceEachAndDropVanishedFiles) {
    auto recents = sl.get<RecentDocumentsCubit>();
    const DocumentEntity a = onDisk(QStringLiteral("a.pdf"));
    const DocumentEntity b = onDisk(QStringLiteral("b.xlsx"));
    QCoro::waitFor(recents->addRecent(a));
    nextMillisecond();
    QCoro::waitFor(recents->addRecent(b));
    nextMillisecond();
    QCoro::waitFor(recents->addRecent(a));
    EXPECT_EQ(recentNames(recents->state()), (QStringList{"a.pdf", "b.xlsx"}));
    EXPECT_EQ(m_app.recentBox->length(), 2u);
    EXPECT_EQ(lastEvent().name, QStringLiteral("recent_document_added"));
    EXPECT_EQ(lastEvent().value("document_type").toString(), QStringLiteral("pdf"));

    ASSERT_TRUE(QFile::remove(b.path));
    QCoro::waitFor(recents->loadRecents());
    EXPECT_EQ(recentNames(recents->state()), (QStringList{"a.pdf"}));
    EXPECT_EQ(m_app.recentBox->length(), 1u);

    // A web address is stored, then dropped by the load that follows at once.
    DocumentEntity web = a;
    web.id = web.path = QStringLiteral("https://example.com/x.pdf");
    QCoro::waitFor(recents->addRecent(web));
    EXPECT_EQ(recentNames(recents->state()), (QStringList{"a.pdf"}));
}

TEST_F(CollectionCubitsTest, ClearingRecentsLogsTheCountAndLeavesTheFiles) {
    auto recents = sl.get<RecentDocumentsCubit>();
    QStringList paths;
    for (int i = 0; i < 7; ++i) {
        const DocumentEntity document = onDisk(QStringLiteral("r%1.pdf").arg(i));
        paths.append(document.path);
        QCoro::waitFor(recents->addRecent(document));
    }
    ASSERT_EQ(recents->state().recentDocuments.size(), 7);
    recents->clearRecents();
    EXPECT_TRUE(recents->state().recentDocuments.isEmpty());
    EXPECT_FALSE(recents->state().isLoading);
    EXPECT_EQ(lastEvent().name, QStringLiteral("recents_cleared"));
    EXPECT_EQ(lastEvent().value("count").toInt(), 7);
    EXPECT_TRUE(m_app.recentBox->isEmpty());
    for (const QString& path : paths) {
        EXPECT_TRUE(QFileInfo::exists(path));
    }
}

TEST_F(CollectionCubitsTest, RenamesAndDeletionsUpdateTheShownEntriesInPlace) {
    auto recents = sl.get<RecentDocumentsCubit>();
    auto bookmarks = sl.get<BookmarksCubit>();
    auto pins = sl.get<PinnedDocumentsCubit>();
    const DocumentEntity a = onDisk(QStringLiteral("a.pdf"));
    const DocumentEntity b = onDisk(QStringLiteral("b.pdf"));
    for (const DocumentEntity& document : {a, b}) {
        QCoro::waitFor(recents->addRecent(document));
        QCoro::waitFor(bookmarks->toggleBookmark({document, QDateTime::currentDateTime()}));
        QCoro::waitFor(pins->togglePin({document, QDateTime::currentDateTime()}));
        nextMillisecond();
    }
    const QDateTime openedAt = recents->state().recentDocuments[1].lastOpenedAt;
    DocumentEntity renamed = a;
    renamed.name = QStringLiteral("z.pdf");
    renamed.id = renamed.path = a.path + QStringLiteral(".moved");
    recents->onDocumentRenamed(a, renamed);
    bookmarks->onDocumentRenamed(a, renamed);
    pins->onDocumentRenamed(a, renamed);
    EXPECT_EQ(recentNames(recents->state()), (QStringList{"b.pdf", "z.pdf"}));
    EXPECT_TRUE(pins->state().isPinned(renamed.path));
    EXPECT_FALSE(pins->state().isPinned(a.path));
    EXPECT_EQ(recents->state().recentDocuments[1].lastOpenedAt, openedAt);
    EXPECT_EQ(bookmarks->state().bookmarks[1].document, renamed);

    recents->onDocumentDeleted(b.id);
    bookmarks->onDocumentDeleted(b.path);
    pins->onDocumentDeleted(b.id);
    EXPECT_EQ(recentNames(recents->state()), (QStringList{"z.pdf"}));
    EXPECT_FALSE(pins->state().isPinned(b.path));
    EXPECT_TRUE(pins->state().isPinned(renamed.id));
    EXPECT_EQ(bookmarks->state().bookmarks.size(), 1);
    EXPECT_EQ(m_app.recentBox->length(), 2u) << "the store is the repository's business";
}

TEST_F(CollectionCubitsTest, BookmarkTogglesAndRemoveAll) {
    auto bookmarks = sl.get<BookmarksCubit>();
    const DocumentEntity a = onDisk(QStringLiteral("a.docx"));
    QCoro::waitFor(bookmarks->toggleBookmark({a, QDateTime::currentDateTime()}));
    EXPECT_TRUE(bookmarks->state().isBookmarked(a.id));
    EXPECT_EQ(lastEvent().name, QStringLiteral("bookmark_toggle"));
    EXPECT_EQ(lastEvent().value("is_bookmarked"), QVariant(true));
    EXPECT_EQ(lastEvent().value("document_type").toString(), QStringLiteral("word"));
    QCoro::waitFor(bookmarks->toggleBookmark({a, QDateTime::currentDateTime()}));
    EXPECT_FALSE(bookmarks->state().isBookmarked(a.id));
    EXPECT_EQ(lastEvent().value("is_bookmarked"), QVariant(false));
    EXPECT_TRUE(m_app.bookmarkBox->isEmpty());

    // Bookmarking again stores a new time: the document moves to the top.
    const DocumentEntity b = onDisk(QStringLiteral("b.pdf"));
    QCoro::waitFor(bookmarks->toggleBookmark({a, QDateTime::currentDateTime()}));
    nextMillisecond();
    QCoro::waitFor(bookmarks->toggleBookmark({b, QDateTime::currentDateTime()}));
    nextMillisecond();
    QCoro::waitFor(bookmarks->toggleBookmark({a, QDateTime::currentDateTime()}));
    nextMillisecond();
    QCoro::waitFor(bookmarks->toggleBookmark({a, QDateTime::currentDateTime()}));
    EXPECT_EQ(bookmarks->state().bookmarks.first().document.name, QStringLiteral("a.docx"));

    QCoro::waitFor(bookmarks->toggleBookmark({onDisk(QStringLiteral("c.pdf")), QDateTime::currentDateTime()}));
    QCoro::waitFor(bookmarks->toggleBookmark({onDisk(QStringLiteral("d.pdf")), QDateTime::currentDateTime()}));
    ASSERT_EQ(bookmarks->state().bookmarks.size(), 4);
    QCoro::waitFor(bookmarks->removeAllBookmarks());
    EXPECT_TRUE(bookmarks->state().bookmarks.isEmpty());
    EXPECT_EQ(lastEvent().name, QStringLiteral("bookmarks_clear_all"));
    EXPECT_EQ(lastEvent().value("count").toInt(), 4);
}

TEST_F(CollectionCubitsTest, PinsToggleKeepWebLinksAndOrderTheOtherListsPinnedFirst) {
    auto pinned = sl.get<PinnedDocumentsCubit>();
    auto recents = sl.get<RecentDocumentsCubit>();
    const DocumentEntity old = onDisk(QStringLiteral("old.pdf"));
    const DocumentEntity recent = onDisk(QStringLiteral("recent.pdf"));
    QCoro::waitFor(recents->addRecent(old));
    nextMillisecond();
    QCoro::waitFor(recents->addRecent(recent));
    ASSERT_EQ(recentNames(recents->state()), (QStringList{"recent.pdf", "old.pdf"}));

    QCoro::waitFor(pinned->togglePin({old, QDateTime::currentDateTime()}));
    EXPECT_TRUE(pinned->state().isPinned(old.id));
    EXPECT_EQ(lastEvent().name, QStringLiteral("pin_toggle"));
    EXPECT_EQ(lastEvent().value("is_pinned"), QVariant(true));
    DocumentListModel shown;
    shown.setPinnedIds(pinned->state().pinnedKeys());
    shown.setDocuments({recent, old});
    EXPECT_EQ(namesOf(shown.documents()), (QStringList{"old.pdf", "recent.pdf"}));

    QCoro::waitFor(pinned->togglePin({old, QDateTime::currentDateTime()}));
    EXPECT_FALSE(pinned->state().isPinned(old.id));
    EXPECT_EQ(lastEvent().value("is_pinned"), QVariant(false));

    DocumentEntity web = old;
    web.id = web.path = QStringLiteral("https://example.com/paper.pdf");
    QCoro::waitFor(pinned->togglePin({web, QDateTime::currentDateTime()}));
    QCoro::waitFor(pinned->togglePin({recent, QDateTime::currentDateTime()}));
    QCoro::waitFor(pinned->togglePin({old, QDateTime::currentDateTime()}));
    ASSERT_TRUE(QFile::remove(old.path));
    QCoro::waitFor(pinned->loadPinnedDocuments());
    EXPECT_EQ(pinned->state().pinnedDocuments.size(), 2) << "the vanished file is dropped";
    EXPECT_TRUE(pinned->state().isPinned(web.path));

    QCoro::waitFor(pinned->togglePin({onDisk(QStringLiteral("third.pdf")), QDateTime::currentDateTime()}));
    QCoro::waitFor(pinned->removeAllPinned());
    EXPECT_TRUE(pinned->state().pinnedDocuments.isEmpty());
    EXPECT_EQ(lastEvent().name, QStringLiteral("pinned_clear_all"));
    EXPECT_EQ(lastEvent().value("count").toInt(), 3);
}

TEST_F(CollectionCubitsTest, PinnedFirstMatchesByIdOrPathAndKeepsEachGroupsOrder) {
    PinnedDocumentsState pinned;
    DocumentEntity byPath = record(QStringLiteral("c.pdf"));
    byPath.id = QStringLiteral("other-id");
    pinned.pinnedDocuments = {{record(QStringLiteral("b.pdf")), QDateTime()},
                              {byPath, QDateTime()}};
    const QList<DocumentEntity> documents = {
        record(QStringLiteral("a.pdf")), record(QStringLiteral("b.pdf")),
        record(QStringLiteral("c.pdf")), record(QStringLiteral("d.pdf"))};
    DocumentListModel shown;
    shown.setDocuments(documents);
    shown.setPinnedIds(pinned.pinnedKeys());
    EXPECT_EQ(namesOf(shown.documents()), (QStringList{"b.pdf", "c.pdf", "a.pdf", "d.pdf"}));
    shown.setPinnedIds(PinnedDocumentsState{}.pinnedKeys());
    EXPECT_EQ(namesOf(shown.documents()), namesOf(documents));
}

TEST_F(CollectionCubitsTest, TheViewModeIsOneSettingSharedByAllFourLists) {
    m_app.settings->put(SettingsKeys::kDocumentsViewMode, std::int64_t{1});
    auto all = sl.get<AllDocumentsCubit>();
    auto recents = sl.get<RecentDocumentsCubit>();
    auto bookmarks = sl.get<BookmarksCubit>();
    auto pinned = sl.get<PinnedDocumentsCubit>();
    const auto modes = [&] {
        return std::vector<ViewMode>{all->state().viewMode, recents->state().viewMode,
                                     bookmarks->state().viewMode, pinned->state().viewMode};
    };
    EXPECT_EQ(modes(), std::vector<ViewMode>(4, ViewMode::grid));

    pinned->toggleViewMode();
    EXPECT_EQ(modes(), std::vector<ViewMode>(4, ViewMode::list));
    EXPECT_EQ(m_app.settings->get(SettingsKeys::kDocumentsViewMode), boxstore::Value(0));
    EXPECT_EQ(lastEvent().name, QStringLiteral("view_mode_changed"));
    EXPECT_EQ(lastEvent().value("screen").toString(), QStringLiteral("pinned"));
    EXPECT_EQ(lastEvent().value("view_mode").toString(), QStringLiteral("list"));

    bookmarks->close();
    recents->toggleViewMode();
    EXPECT_EQ(lastEvent().value("screen").toString(), QStringLiteral("recent"));
    EXPECT_EQ(all->state().viewMode, ViewMode::grid);
    EXPECT_EQ(pinned->state().viewMode, ViewMode::grid);
    EXPECT_EQ(bookmarks->state().viewMode, ViewMode::list) << "closed: no longer follows";

    m_app.settings->put(SettingsKeys::kDocumentsViewMode, "grid?");  // any other value is list
    EXPECT_EQ(all->state().viewMode, ViewMode::list);
    all->toggleViewMode();
    EXPECT_EQ(lastEvent().value("screen").toString(), QStringLiteral("all_documents"));
    EXPECT_EQ(pinned->state().viewMode, ViewMode::grid);
}

class ThrowingBookmarks : public BookmarkRepository {
public:
    QCoro::Task<QList<BookmarkEntity>> getBookmarks() override {
        if (fail) {
            throw std::runtime_error("store unavailable");
        }
        // A copy: g++ 12 moves a member named in co_return.
        QList<BookmarkEntity> copy = entries;
        co_return copy;
    }
    void toggleBookmark(const BookmarkEntity&) override { throw std::runtime_error("read-only"); }
    void removeAllBookmarks() override {}

    bool fail = false;
    QList<BookmarkEntity> entries;
};

TEST_F(CollectionCubitsTest, FailuresBecomeTheErrorAndKeepTheList) {
    auto repository = std::make_shared<ThrowingBookmarks>();
    repository->entries = {{record(QStringLiteral("kept.pdf")), QDateTime::currentDateTime()}};
    BookmarksCubit cubit(std::make_shared<GetBookmarksUseCase>(repository),
                         std::make_shared<RemoveAllBookmarksUseCase>(repository), m_app.settings,
                         std::make_shared<ToggleBookmarkUseCase>(repository));
    QCoro::waitFor(cubit.loadBookmarks());
    ASSERT_EQ(cubit.state().bookmarks.size(), 1);
    repository->fail = true;
    QCoro::waitFor(cubit.loadBookmarks());
    EXPECT_EQ(cubit.state().error, QStringLiteral("store unavailable"));
    EXPECT_FALSE(cubit.state().isLoading);
    EXPECT_EQ(cubit.state().bookmarks.size(), 1);
    const auto eventsBefore = m_app.analytics->events.size();
    QCoro::waitFor(cubit.toggleBookmark(repository->entries[0]));
    EXPECT_EQ(cubit.state().error, QStringLiteral("read-only"));
    EXPECT_EQ(m_app.analytics->events.size(), eventsBefore) << "nothing logged for a failure";
    repository->fail = false;
    QCoro::waitFor(cubit.loadBookmarks());
    EXPECT_EQ(cubit.state().error, std::nullopt);
}

TEST(CollectionCubitsWithoutAnalyticsTest, EverythingWorksAndNothingIsLogged) {
    RegisteredDocuments app(/*withAnalytics=*/false);
    const DocumentEntity document =
        DocumentModel::fromFile(app.file(QStringLiteral("a.pdf")), QStringLiteral("a.pdf"), 9,
                                QDateTime::currentDateTime());
    auto recents = sl.get<RecentDocumentsCubit>();
    auto bookmarks = sl.get<BookmarksCubit>();
    auto pinned = sl.get<PinnedDocumentsCubit>();
    QCoro::waitFor(recents->addRecent(document));
    QCoro::waitFor(bookmarks->toggleBookmark({document, QDateTime::currentDateTime()}));
    QCoro::waitFor(pinned->togglePin({document, QDateTime::currentDateTime()}));
    recents->toggleViewMode();
    recents->clearRecents();
    EXPECT_TRUE(bookmarks->state().isBookmarked(document.id));
    EXPECT_TRUE(pinned->state().isPinned(document.id));
    EXPECT_EQ(pinned->state().viewMode, ViewMode::grid);
    EXPECT_TRUE(app.analytics->events.empty());
}

TEST(DocumentRegistrationTest, LazySingletonsAreSharedAndTheFileInfoStateHolderIsNew) {
    RegisteredDocuments app;
    EXPECT_EQ(sl.get<AllDocumentsCubit>(), sl.get<AllDocumentsCubit>());
    EXPECT_EQ(sl.get<RecentDocumentsCubit>(), sl.get<RecentDocumentsCubit>());
    EXPECT_EQ(sl.get<DocumentRepository>(), sl.get<DocumentRepository>());
    EXPECT_NE(sl.get<FileInfoCubit>(), sl.get<FileInfoCubit>());
    for (bool registered :
         {sl.isRegistered<DocumentScannerService>(), sl.isRegistered<RenameDocumentUseCase>(),
          sl.isRegistered<DeleteDocumentUseCase>(), sl.isRegistered<SaveAsCopyUseCase>(),
          sl.isRegistered<DocumentLocalDataSource>(), sl.isRegistered<FileInfoRepository>(),
          sl.isRegistered<GetFileInfoUseCase>(), sl.isRegistered<PinnedLocalDataSource>()}) {
        EXPECT_TRUE(registered);
    }
    EXPECT_NE(sl.get<RenameDocumentUseCase>(), nullptr);
    EXPECT_NE(sl.get<DeleteDocumentUseCase>(), nullptr);
    EXPECT_NE(sl.get<SaveAsCopyUseCase>(), nullptr);
}

}  // namespace
