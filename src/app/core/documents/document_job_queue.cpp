#include "core/documents/document_job_queue.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

struct DocumentJobQueue::State {
    struct Entry {
        Group group = 0;
        Job job;
    };
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::map<Priority, std::deque<Entry>> queues;  // most urgent first
    bool stopping = false;
    std::optional<Priority> heldFrom;
    Group lastGroup = 0;

    bool isHeld(Priority priority) const { return heldFrom && priority >= *heldFrom; }

    bool hasJobs() const {
        for (const auto& [priority, entries] : queues) {
            if (!entries.empty() && !isHeld(priority)) {
                return true;
            }
        }
        return false;
    }

    Job takeNext() {
        for (auto& [priority, entries] : queues) {
            if (!entries.empty() && !isHeld(priority)) {
                Job job = std::move(entries.front().job);
                entries.pop_front();
                return job;
            }
        }
        return {};
    }

    void run() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stopping || hasJobs(); });
                if (stopping) {
                    return;
                }
                job = takeNext();
            }
            job();
            job = nullptr;  // what it holds goes before the next job, on this thread
        }
    }
};

DocumentJobQueue::DocumentJobQueue() : m_state(std::make_shared<State>()) {
    // The thread shares the state: a job that ends the queue's owner returns into it.
    m_worker = std::thread([state = m_state] { state->run(); });
}

DocumentJobQueue::~DocumentJobQueue() {
    stop();
}

DocumentJobQueue::Group DocumentJobQueue::newGroup() {
    std::lock_guard lock(m_state->mutex);
    return ++m_state->lastGroup;
}

void DocumentJobQueue::post(Priority priority, Group group, Job job) {
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->stopping) {
            return;
        }
        m_state->queues[priority].push_back({group, std::move(job)});
    }
    m_state->wake.notify_one();
}

void DocumentJobQueue::cancel(Group group) {
    std::deque<State::Entry> dropped;  // destroyed outside the lock: they may hold owners
    std::lock_guard lock(m_state->mutex);
    for (auto& [priority, entries] : m_state->queues) {
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->group == group) {
                dropped.push_back(std::move(*it));
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void DocumentJobQueue::stop() {
    std::map<Priority, std::deque<State::Entry>> dropped;
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stopping = true;
        dropped.swap(m_state->queues);
    }
    m_state->wake.notify_all();
    dropped.clear();
    if (!m_worker.joinable()) {
        return;
    }
    if (isWorkerThread()) {
        m_worker.detach();  // the job that ended us returns into the loop, which sees `stopping`
    } else {
        m_worker.join();
    }
}

void DocumentJobQueue::holdFrom(std::optional<Priority> priority) {
    {
        std::lock_guard lock(m_state->mutex);
        m_state->heldFrom = priority;
    }
    m_state->wake.notify_all();
}

int DocumentJobQueue::queuedCount() const {
    std::lock_guard lock(m_state->mutex);
    int count = 0;
    for (const auto& [priority, entries] : m_state->queues) {
        count += static_cast<int>(entries.size());
    }
    return count;
}

bool DocumentJobQueue::hasQueuedAbove(Priority priority) const {
    std::lock_guard lock(m_state->mutex);
    for (const auto& [queued, entries] : m_state->queues) {
        if (queued < priority && !entries.empty()) {
            return true;
        }
    }
    return false;
}

bool DocumentJobQueue::isWorkerThread() const {
    return std::this_thread::get_id() == m_worker.get_id();
}
