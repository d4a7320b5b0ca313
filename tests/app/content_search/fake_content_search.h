#pragma once

#include <QHash>
#include <QStringList>

#include <chrono>

#include <qcoro/qcorotimer.h>

#include "core/documents/library_content_search.h"

namespace content_search_tests {

// Answers each query with the hits set for it (none for other queries), after the delay set
// for it, and records what it was asked.
class FakeContentSearch : public LibraryContentSearch {
public:
    void updateLibrary(const QList<DocumentEntity>& documents) override { libraries.append(documents); }

    QCoro::Task<QList<ContentSearchHit>> search(QString query, int limit) override {
        queries.append(query);
        lastLimit = limit;
        if (const int delay = delays.value(query); delay > 0) {
            co_await QCoro::sleepFor(std::chrono::milliseconds(delay));
        }
        co_return answers.value(query);
    }

    ContentIndexProgress progress() const override { return current; }
    void setForegroundBusy(bool busy) override { busyCalls.append(busy); }
    qint64 sizeOnDisk() const override { return 0; }
    QCoro::Task<void> clear() override { co_return; }

    void setProgress(ContentIndexProgress progress) {
        current = progress;
        Q_EMIT progressChanged(progress);
    }

    QHash<QString, QList<ContentSearchHit>> answers;
    QHash<QString, int> delays;  // milliseconds
    QStringList queries;
    int lastLimit = 0;
    QList<QList<DocumentEntity>> libraries;
    QList<bool> busyCalls;
    ContentIndexProgress current;
};

}  // namespace content_search_tests
