#include "features/documents/presentation/content_search/content_search_controller.h"

#include <QDebug>

#include <exception>
#include <optional>

namespace {

// A free coroutine with its arguments by value: a failed search is an empty answer, never an
// exception escaping into the event loop.
QCoro::Task<QList<ContentSearchHit>> searchSafely(std::shared_ptr<LibraryContentSearch> service,
                                                  QString query, int limit) {
    try {
        QList<ContentSearchHit> hits = co_await service->search(query, limit);
        co_return hits;
    } catch (const std::exception& error) {
        qWarning().noquote() << "Content search failed:" << error.what();
    } catch (...) {
        qWarning().noquote() << "Content search failed";
    }
    co_return QList<ContentSearchHit>();
}

}  // namespace

ContentSearchController::ContentSearchController(std::shared_ptr<LibraryContentSearch> service,
                                                 QObject* parent)
    : QObject(parent), m_service(std::move(service)) {
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(kDebounceMs);
    connect(&m_debounce, &QTimer::timeout, this, &ContentSearchController::run);
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(kRefreshIntervalMs);
    connect(&m_refresh, &QTimer::timeout, this, [this] {
        if (m_refreshWanted) {
            m_refreshWanted = false;
            run();
        }
    });
    if (m_service) {
        connect(m_service.get(), &LibraryContentSearch::progressChanged, this,
                &ContentSearchController::progressChanged);
        connect(m_service.get(), &LibraryContentSearch::indexChanged, this,
                &ContentSearchController::onIndexChanged);
    }
}

ContentIndexProgress ContentSearchController::progress() const {
    return m_service ? m_service->progress() : ContentIndexProgress{};
}

void ContentSearchController::setQuery(const QString& query) {
    const QString trimmed = query.trimmed();
    if (trimmed == m_query) {
        return;
    }
    m_query = trimmed;
    ++m_generation;  // an answer still on its way is for another query
    m_running = false;
    m_refreshWanted = false;
    if (m_query.isEmpty()) {
        m_debounce.stop();
        m_hits.clear();
        m_hasAnswer = false;
        Q_EMIT resultsChanged();
        return;
    }
    m_debounce.start();
}

void ContentSearchController::run() {
    if (m_query.isEmpty() || !m_service) {
        return;
    }
    const int generation = ++m_generation;
    m_running = true;
    // Throttles refreshes from indexChanged: the next one waits for the interval.
    m_refresh.start(kRefreshIntervalMs);
    QCoro::connect(searchSafely(m_service, m_query, kResultLimit), this,
                   [this, generation](const QList<ContentSearchHit>& hits) {
                       onAnswer(generation, hits);
                   });
}

void ContentSearchController::onAnswer(int generation, const QList<ContentSearchHit>& hits) {
    if (generation != m_generation) {
        return;  // stale: the query changed or a newer search started
    }
    m_running = false;
    m_hits = hits;
    m_hasAnswer = true;
    Q_EMIT resultsChanged();
}

void ContentSearchController::onIndexChanged() {
    if (m_query.isEmpty() || m_debounce.isActive()) {
        return;  // the pending search will see the new index anyway
    }
    if (m_refresh.isActive()) {
        m_refreshWanted = true;  // once the interval is over
    } else {
        run();
    }
}
