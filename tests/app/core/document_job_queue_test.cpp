// The job queue of a document: order by priority, cancellation, results that outlive their
// receiver, and a queue ended by its own job.
#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "core/documents/document_job_queue.h"

namespace {

using Priority = DocumentJobPriority;

bool waitUntil(const std::function<bool()>& done) {
    return QTest::qWaitFor(done, 10000);
}

// Records job names from the worker thread.
struct Log {
    std::mutex mutex;
    QStringList names;
    void add(const QString& name) {
        std::lock_guard lock(mutex);
        names.append(name);
    }
    QStringList get() {
        std::lock_guard lock(mutex);
        return names;
    }
};

TEST(DocumentJobQueueTest, RunsTheMostUrgentFirstAndInOrderWithinAPriority) {
    DocumentJobQueue queue;
    const auto group = queue.newGroup();
    Log log;
    queue.holdFrom(Priority::visibleRender);  // everything waits until all is queued
    const QList<std::pair<Priority, QString>> jobs = {
        {Priority::background, "text 1"},      {Priority::search, "search 1"},
        {Priority::prefetchRender, "ahead 1"}, {Priority::selection, "select 1"},
        {Priority::background, "text 2"},      {Priority::visibleRender, "visible 1"},
        {Priority::onScreenBounds, "bounds"},  {Priority::search, "search 2"},
        {Priority::visibleRender, "visible 2"},
    };
    for (const auto& [priority, name] : jobs) {
        queue.post(priority, group, [&log, name = name] { log.add(name); });
    }
    EXPECT_EQ(queue.queuedCount(), jobs.size());
    QTest::qWait(20);
    EXPECT_TRUE(log.get().isEmpty()) << "held";
    queue.holdFrom(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return log.get().size() == jobs.size(); }));
    EXPECT_EQ(log.get(), (QStringList{"visible 1", "visible 2", "bounds", "select 1", "search 1",
                                      "search 2", "ahead 1", "text 1", "text 2"}));
}

TEST(DocumentJobQueueTest, AHoldKeepsOnlyTheLessUrgentJobsBack) {
    DocumentJobQueue queue;
    Log log;
    queue.holdFrom(Priority::prefetchRender);
    queue.post(Priority::background, 0, [&log] { log.add("text"); });
    queue.post(Priority::visibleRender, 0, [&log] { log.add("visible"); });
    ASSERT_TRUE(waitUntil([&] { return log.get().size() == 1; }));
    EXPECT_EQ(log.get(), QStringList{"visible"});
    queue.holdFrom(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return log.get().size() == 2; }));
}

TEST(DocumentJobQueueTest, CancelDropsOnlyTheQueuedJobsOfThatGroup) {
    DocumentJobQueue queue;
    const auto mine = queue.newGroup();
    const auto other = queue.newGroup();
    ASSERT_NE(mine, other);
    Log log;
    queue.holdFrom(Priority::visibleRender);
    queue.post(Priority::search, mine, [&log] { log.add("mine 1"); });
    queue.post(Priority::search, other, [&log] { log.add("other"); });
    queue.post(Priority::visibleRender, mine, [&log] { log.add("mine 2"); });
    queue.cancel(mine);
    EXPECT_EQ(queue.queuedCount(), 1);
    queue.holdFrom(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return log.get().size() == 1; }));
    QTest::qWait(20);
    EXPECT_EQ(log.get(), QStringList{"other"});
}

TEST(DocumentJobQueueTest, JobsRunOffTheCallingThreadAndResultsComeBackToIt) {
    DocumentJobQueue queue;
    QObject receiver;
    std::atomic<QThread*> ranOn{nullptr};
    QThread* deliveredOn = nullptr;
    queue.post(Priority::search, 0, [&, guard = QPointer(&receiver)] {
        ranOn = QThread::currentThread();
        DocumentJobQueue::deliver(guard, [&] { deliveredOn = QThread::currentThread(); });
    });
    ASSERT_TRUE(waitUntil([&] { return deliveredOn != nullptr; }));
    EXPECT_NE(ranOn.load(), QThread::currentThread());
    EXPECT_EQ(deliveredOn, QThread::currentThread());
}

TEST(DocumentJobQueueTest, AResultIsDroppedWhenItsReceiverIsGone) {
    DocumentJobQueue queue;
    auto receiver = std::make_unique<QObject>();
    std::atomic<bool> ran{false};
    bool delivered = false;
    queue.post(Priority::search, 0, [&, guard = QPointer(receiver.get())] {
        DocumentJobQueue::deliver(guard, [&] { delivered = true; });
        ran = true;
    });
    // The result is on its way to this thread; the receiver goes before it arrives.
    while (!ran) {
        QThread::yieldCurrentThread();
    }
    receiver.reset();
    QTest::qWait(20);
    EXPECT_FALSE(delivered);
}

TEST(DocumentJobQueueTest, StopDropsWhatIsQueuedAndRefusesMore) {
    auto queue = std::make_unique<DocumentJobQueue>();
    Log log;
    queue->holdFrom(Priority::visibleRender);
    queue->post(Priority::visibleRender, 0, [&log] { log.add("queued"); });
    queue->stop();
    queue->post(Priority::visibleRender, 0, [&log] { log.add("late"); });
    queue.reset();
    EXPECT_TRUE(log.get().isEmpty());
}

// The last owner of a queue may let go inside one of its jobs: the worker is not joined from
// itself, and the job returns safely.
TEST(DocumentJobQueueTest, AJobMayEndItsOwnQueue) {
    auto queue = std::make_shared<DocumentJobQueue>();
    std::atomic<bool> ended{false};
    std::weak_ptr<DocumentJobQueue> weak = queue;
    queue->post(Priority::search, 0, [owner = queue]() mutable {
        owner.reset();  // not the last yet: the test holds one until the next job is queued
    });
    std::shared_ptr<DocumentJobQueue> last = std::move(queue);
    last->post(Priority::search, 0, [last, &ended]() mutable {
        last.reset();
        ended = true;
    });
    last.reset();
    ASSERT_TRUE(waitUntil([&] { return ended.load(); }));
    ASSERT_TRUE(waitUntil([&] { return weak.expired(); }));
}

}  // namespace
