#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <thread>

// How urgent a job of a document is; the queue runs the most urgent first.
enum class DocumentJobPriority {
    visibleRender = 0,  // an image of a page on screen
    onScreenBounds,     // where a match or a note lies on a page on screen
    selection,          // what the pointer selects, text layouts for it
    search,             // a search, read-aloud looking for text
    prefetchRender,     // images of the pages just out of view
    background,         // texts and page sizes read ahead of need
};

// The one worker thread of one document: every call into its engine runs here, one job at a
// time (the engines are not thread-safe, and run one call at a time anyway). Jobs run most
// urgent first and, within a priority, in the order posted. A job should be short (a page or
// two) and post its continuation, so that a more urgent job waits at most that long.
//
// Owners tag their jobs with a group of their own: cancel() drops what a group still has
// queued. Results go back with deliver(), which drops them once their receiver is gone; an
// owner also drops results of work it started before a reset (its own generation number).
// Thread-safe; the destructor stops the worker.
class DocumentJobQueue {
public:
    using Priority = DocumentJobPriority;
    using Job = std::function<void()>;
    using Group = quint64;

    DocumentJobQueue();
    ~DocumentJobQueue();
    DocumentJobQueue(const DocumentJobQueue&) = delete;
    DocumentJobQueue& operator=(const DocumentJobQueue&) = delete;

    // A tag for the jobs of one owner. Any thread.
    Group newGroup();
    // Queues a job; ignored once stopped. Any thread, jobs included (a continuation).
    void post(Priority priority, Group group, Job job);
    // Drops the group's queued jobs; one running now finishes. Any thread.
    void cancel(Group group);
    // Drops every queued job, refuses new ones and waits for the one running, unless called
    // from that very job (then the worker ends after it). Any thread.
    void stop();
    // Keeps the jobs of `priority` and every less urgent one queued (not run) until called
    // with none; more urgent jobs still run. Any thread.
    void holdFrom(std::optional<Priority> priority);
    // Jobs queued, not counting the one running. Any thread.
    int queuedCount() const;
    // Whether a job more urgent than `priority` is queued. Any thread.
    bool hasQueuedAbove(Priority priority) const;
    bool isWorkerThread() const;

    // Runs `done` on the application's (UI) thread unless `receiver`, an object of that thread,
    // is gone by then. For results of jobs; any thread.
    template <typename Receiver, typename Done>
    static void deliver(QPointer<Receiver> receiver, Done done) {
        QCoreApplication* app = QCoreApplication::instance();
        if (app == nullptr) {
            return;
        }
        QMetaObject::invokeMethod(
            app,
            [receiver = std::move(receiver), done = std::move(done)]() mutable {
                if (receiver) {
                    done();
                }
            },
            Qt::QueuedConnection);
    }

private:
    struct State;
    std::shared_ptr<State> m_state;
    std::thread m_worker;
};
