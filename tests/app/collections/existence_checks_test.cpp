#include <gtest/gtest.h>

#include <QSemaphore>
#include <QThread>
#include <QtTest/QTest>

#include <qcoro/qcorotask.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "core/storage/box_names.h"
#include "features/bookmarks/data/datasources/bookmark_local_data_source_impl.h"
#include "features/bookmarks/data/repositories/bookmark_repository_impl.h"
#include "features/bookmarks/presentation/cubit/bookmarks_cubit.h"
#include "features/pinned/data/datasources/pinned_local_data_source_impl.h"
#include "features/pinned/data/repositories/pinned_repository_impl.h"
#include "features/pinned/presentation/cubit/pinned_documents_cubit.h"
#include "features/recent/data/datasources/recent_local_data_source_impl.h"
#include "features/recent/data/repositories/recent_repository_impl.h"
#include "features/recent/presentation/cubit/recent_documents_cubit.h"
#include "app/storage/temp_box_store.h"
#include "app/storage/test_documents.h"

namespace {

// Looks for files like the program does, noting the threads it was called on; can be held
// inside the check until released.
class WatchedFileTest {
public:
    FileExistsTest test() {
        return [this](const QString& path) {
            {
                std::lock_guard lock(m_mutex);
                m_threads.push_back(QThread::currentThread());
            }
            m_entered.release();
            if (m_hold) {
                m_release.acquire();
            }
            return FilePathCodec::exists(path);
        };
    }
    void hold() { m_hold = true; }
    bool waitUntilEntered() { return m_entered.tryAcquire(1, 5000); }
    void release() { m_release.release(1000); }
    std::vector<QThread*> threads() {
        std::lock_guard lock(m_mutex);
        return m_threads;
    }

private:
    std::mutex m_mutex;
    std::vector<QThread*> m_threads;
    QSemaphore m_entered;
    QSemaphore m_release;
    std::atomic<bool> m_hold = false;
};

// One of the three remembered lists, built by hand over its box: the holder, a way to remember
// a document, to load, and to read the shown names.
struct ListUnderTest {
    std::function<void(const DocumentEntity&)> add;
    std::function<QCoro::Task<void>()> load;
    std::function<QStringList()> shown;
    std::function<void()> destroy;
    std::shared_ptr<boxstore::Box> box;
};

QStringList namesOf(const auto& entries) {
    QStringList names;
    for (const auto& entry : entries) {
        names.append(entry.document.name);
    }
    return names;
}

ListUnderTest recentList(TempBoxStore& store, FileExistsTest exists) {
    auto box = store.box(BoxNames::kRecentDocuments);
    auto dataSource = std::make_shared<RecentLocalDataSourceImpl>(box);
    auto repository = std::make_shared<RecentRepositoryImpl>(
        dataSource, &QDateTime::currentDateTime, std::move(exists));
    auto cubit = std::make_shared<RecentDocumentsCubit>(
        std::make_shared<AddRecentUseCase>(repository),
        std::make_shared<ClearRecentsUseCase>(repository),
        std::make_shared<GetRecentsUseCase>(repository), store.box(BoxNames::kSettings));
    auto held = std::make_shared<std::shared_ptr<RecentDocumentsCubit>>(cubit);
    return {[dataSource](const DocumentEntity& d) {
                dataSource->addRecentDocument(RecentDocumentModel(d, test_documents::at(0)));
            },
            [held] { return (*held)->loadRecents(); },
            [held] { return namesOf((*held)->state().recentDocuments); },
            [held] { held->reset(); },
            box};
}

ListUnderTest bookmarkList(TempBoxStore& store, FileExistsTest exists) {
    auto box = store.box(BoxNames::kBookmarks);
    auto dataSource = std::make_shared<BookmarkLocalDataSourceImpl>(box, std::move(exists));
    auto repository = std::make_shared<BookmarkRepositoryImpl>(dataSource);
    auto cubit = std::make_shared<BookmarksCubit>(
        std::make_shared<GetBookmarksUseCase>(repository),
        std::make_shared<RemoveAllBookmarksUseCase>(repository), store.box(BoxNames::kSettings),
        std::make_shared<ToggleBookmarkUseCase>(repository));
    auto held = std::make_shared<std::shared_ptr<BookmarksCubit>>(cubit);
    return {[dataSource](const DocumentEntity& d) {
                dataSource->addBookmark(BookmarkModel(d, test_documents::at(0)));
            },
            [held] { return (*held)->loadBookmarks(); },
            [held] { return namesOf((*held)->state().bookmarks); },
            [held] { held->reset(); },
            box};
}

ListUnderTest pinnedList(TempBoxStore& store, FileExistsTest exists) {
    auto box = store.box(BoxNames::kPinnedDocuments);
    auto dataSource = std::make_shared<PinnedLocalDataSourceImpl>(box, std::move(exists));
    auto repository = std::make_shared<PinnedRepositoryImpl>(dataSource);
    auto cubit = std::make_shared<PinnedDocumentsCubit>(
        std::make_shared<GetPinnedDocumentsUseCase>(repository),
        std::make_shared<RemoveAllPinnedUseCase>(repository), store.box(BoxNames::kSettings),
        std::make_shared<TogglePinUseCase>(repository));
    auto held = std::make_shared<std::shared_ptr<PinnedDocumentsCubit>>(cubit);
    return {[dataSource](const DocumentEntity& d) {
                dataSource->addPinnedDocument(PinnedModel(d, test_documents::at(0)));
            },
            [held] { return (*held)->loadPinnedDocuments(); },
            [held] { return namesOf((*held)->state().pinnedDocuments); },
            [held] { held->reset(); },
            box};
}

using MakeList = ListUnderTest (*)(TempBoxStore&, FileExistsTest);

const struct {
    const char* name;
    MakeList make;
} kLists[] = {
    {"recent", &recentList},
    {"bookmarks", &bookmarkList},
    {"pinned", &pinnedList},
};

TEST(ExistenceChecksTest, LoadsLookForFilesOnAWorkerAndStillDropTheMissingOnes) {
    for (const auto& c : kLists) {
        SCOPED_TRACE(c.name);
        TempBoxStore store;
        ASSERT_TRUE(store.isValid());
        WatchedFileTest files;
        ListUnderTest list = c.make(store, files.test());
        list.add(test_documents::existingDocument(store.path() + QStringLiteral("/kept.pdf")));
        list.add(test_documents::document(store.path() + QStringLiteral("/gone.pdf")));

        QCoro::Task<void> loading = list.load();
        QCoro::waitFor(loading);

        EXPECT_EQ(list.shown(), QStringList{QStringLiteral("kept.pdf")});
        EXPECT_EQ(list.box->length(), 1u) << "the record of the missing file is deleted";
        const std::vector<QThread*> threads = files.threads();
        ASSERT_EQ(threads.size(), 2u);
        for (QThread* thread : threads) {
            EXPECT_NE(thread, QThread::currentThread());
        }
    }
}

TEST(ExistenceChecksTest, AHolderDestroyedDuringTheCheckIsLeftAlone) {
    for (const auto& c : kLists) {
        SCOPED_TRACE(c.name);
        TempBoxStore store;
        ASSERT_TRUE(store.isValid());
        WatchedFileTest files;
        files.hold();
        ListUnderTest list = c.make(store, files.test());
        list.add(test_documents::document(store.path() + QStringLiteral("/gone.pdf")));

        QCoro::Task<void> loading = list.load();
        ASSERT_TRUE(files.waitUntilEntered());
        // The holder and everything it owns go while the worker is still looking.
        list.destroy();
        list.add = nullptr;
        list.load = nullptr;
        list.shown = nullptr;
        files.release();
        QCoro::waitFor(loading);
        // The store's own work still ends: the missing file's record is gone.
        EXPECT_EQ(list.box->length(), 0u);
    }
}

}  // namespace
