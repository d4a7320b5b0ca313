#pragma once

#include <QObject>

#include <memory>

// The one web download a reader runs at a time, and which load is current. Deleting the
// download's context object stops it; a stopped or replaced load may still deliver its outcome
// (even inside stop()), and its older generation tells the reader to drop it. UI thread.
class ReaderDownload {
public:
    // A new load: outcomes of earlier ones are stale from now on. Returns its generation.
    int beginLoad() { return ++m_generation; }
    int generation() const { return m_generation; }
    bool isCurrent(int generation) const { return generation == m_generation; }
    // The context object of a download for the current load; replaces, and so stops, a
    // running one.
    QObject* startContext() {
        m_context = std::make_unique<QObject>();
        return m_context.get();
    }
    // Stops the running download, if any; whatever it still delivers is stale.
    void stop() {
        ++m_generation;
        m_context.reset();
    }

private:
    std::unique_ptr<QObject> m_context;
    int m_generation = 0;
};
