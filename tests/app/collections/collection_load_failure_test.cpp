#include "app/collections/collection_page_fixture.h"

#include <stdexcept>

#include "features/bookmarks/domain/repositories/bookmark_repository.h"
#include "features/pinned/domain/repositories/pinned_repository.h"
#include "features/recent/domain/repositories/recent_repository.h"

using collection_tests::CollectionPageFixture;

namespace {

// Reading fails while `failing` is set; everything else goes to the real store.
bool failing = false;

void failIfAsked() {
    if (failing) {
        throw std::runtime_error("Disk unavailable");
    }
}

class FlakyRecents : public RecentRepository {
public:
    explicit FlakyRecents(std::shared_ptr<RecentRepository> real) : m_real(std::move(real)) {}
    QCoro::Task<QList<RecentDocumentEntity>> getRecents() override {
        failIfAsked();
        co_return co_await m_real->getRecents();
    }
    void addRecent(const DocumentEntity& document) override { m_real->addRecent(document); }
    void clearRecents() override { m_real->clearRecents(); }

private:
    std::shared_ptr<RecentRepository> m_real;
};

class FlakyBookmarks : public BookmarkRepository {
public:
    explicit FlakyBookmarks(std::shared_ptr<BookmarkRepository> real) : m_real(std::move(real)) {}
    QCoro::Task<QList<BookmarkEntity>> getBookmarks() override {
        failIfAsked();
        co_return co_await m_real->getBookmarks();
    }
    void toggleBookmark(const BookmarkEntity& entity) override { m_real->toggleBookmark(entity); }
    void removeAllBookmarks() override { m_real->removeAllBookmarks(); }

private:
    std::shared_ptr<BookmarkRepository> m_real;
};

class FlakyPinned : public PinnedRepository {
public:
    explicit FlakyPinned(std::shared_ptr<PinnedRepository> real) : m_real(std::move(real)) {}
    QCoro::Task<QList<PinnedEntity>> getPinnedDocuments() override {
        failIfAsked();
        co_return co_await m_real->getPinnedDocuments();
    }
    void togglePin(const PinnedEntity& entity) override { m_real->togglePin(entity); }
    void removeAllPinned() override { m_real->removeAllPinned(); }

private:
    std::shared_ptr<PinnedRepository> m_real;
};

template <typename Flaky, typename Repository>
void makeFlaky() {
    auto real = sl.get<Repository>();
    sl.registerLazySingleton<Repository>([real] { return std::make_shared<Flaky>(real); });
}

CollectionPageBody* shownBody(QWidget* window) {
    for (auto* body : window->findChildren<CollectionPageBody*>()) {
        if (body->isVisible()) {
            return body;
        }
    }
    return nullptr;
}

}  // namespace

TEST_F(CollectionPageFixture, ALoadFailureWithNothingShownOffersRetry) {
    const struct {
        const char* route;
        const char* text;
    } cases[] = {
        {"/recent", "Failed to load recents:\nDisk unavailable"},
        {"/bookmarks", "Failed to load bookmarks:\nDisk unavailable"},
        {"/pinned", "Disk unavailable"},
    };
    makeFlaky<FlakyRecents, RecentRepository>();
    makeFlaky<FlakyBookmarks, BookmarkRepository>();
    makeFlaky<FlakyPinned, PinnedRepository>();
    failing = true;
    startAtHome();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        failing = true;
        AppRouter::router().go("/home");
        AppRouter::router().push(c.route);
        CollectionPageBody* body = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            body = shownBody(window.get());
            return body != nullptr && body->shown() == CollectionPageBody::Shown::error;
        }));
        EXPECT_EQ(body->errorLabel()->text(), c.text);
        EXPECT_TRUE(body->retryButton()->isVisible());
        EXPECT_EQ(body->retryButton()->text(), "Retry");
        EXPECT_FALSE(body->clearAllButton()->isVisible());

        failing = false;
        QTest::mouseClick(body->retryButton(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return body->shown() == CollectionPageBody::Shown::empty; }));
    }
    failing = false;
}
