#include "core/services/library_content_index_service.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QThread>

#include <condition_variable>
#include <mutex>
#include <optional>

#include "contentindex/content_indexer.h"
#include "contentindex/content_query.h"
#include "contentindex/content_store.h"
#include "core/utils/app_folders.h"
#include "core/utils/worker_task.h"

using contentindex::ContentStore;
using contentindex::FileEntry;

struct LibraryContentIndexService::Shared {
    QString path;
    std::mutex mutex;
    std::condition_variable wake;
    std::optional<QList<FileEntry>> pending;  // the library the worker has not taken yet
    bool busy = false;
    bool stop = false;
    std::unique_ptr<QThread> worker;  // started and deleted on the UI thread

    std::mutex readMutex;
    std::unique_ptr<ContentStore> reader;  // searches' own connection
};

namespace {

using Shared = LibraryContentIndexService::Shared;
constexpr qint64 kSignalIntervalMs = 500;
constexpr qint64 kBatchMs = 1000;
// Extra hits asked of the index: some may be of files the library no longer lists.
constexpr int kSpareHits = 16;

void stopWorker(Shared& shared) {
    {
        std::lock_guard lock(shared.mutex);
        shared.stop = true;
    }
    shared.wake.notify_all();
    if (shared.worker) shared.worker->wait();
}

// The worker's life: waits for a library, brings the index in line with it, waits again.
void runWorker(const std::shared_ptr<Shared>& shared, LibraryContentIndexService* owner) {
    std::unique_ptr<ContentStore> store;
    QElapsedTimer lastProgress;
    QElapsedTimer lastChange;
    bool unannounced = false;
    auto tellProgress = [&](ContentIndexProgress progress, bool now) {
        if (!now && lastProgress.isValid() && lastProgress.elapsed() < kSignalIntervalMs) return;
        lastProgress.start();
        // Queued on the owner: dropped if it is gone (it stops this thread first anyway).
        QMetaObject::invokeMethod(owner, [owner, progress] { owner->onProgressFromWorker(progress); },
                                  Qt::QueuedConnection);
    };
    auto tellChanged = [&](bool now) {
        if (!unannounced) return;
        if (!now && lastChange.isValid() && lastChange.elapsed() < kSignalIntervalMs) return;
        lastChange.start();
        unannounced = false;
        QMetaObject::invokeMethod(owner, [owner] { Q_EMIT owner->indexChanged(); }, Qt::QueuedConnection);
    };
    // Blocks while the foreground is busy; false once asked to stop.
    auto proceed = [&shared] {
        std::unique_lock lock(shared->mutex);
        shared->wake.wait(lock, [&] { return shared->stop || !shared->busy; });
        return !shared->stop;
    };

    while (true) {
        QList<FileEntry> library;
        {
            std::unique_lock lock(shared->mutex);
            shared->wake.wait(lock, [&] { return shared->stop || shared->pending.has_value(); });
            if (shared->stop) break;
            library = std::move(*shared->pending);
            shared->pending.reset();
        }
        if (!store) store = ContentStore::open(shared->path);
        if (!store) continue;  // an unwritable data folder: nothing to do until the next scan
        contentindex::Indexer indexer(*store);
        int same = 0;
        int removed = 0;
        store->begin();
        const QList<FileEntry> todo = indexer.plan(library, &same, &removed);
        store->commit();
        const int total = same + int(todo.size());
        int done = same;
        unannounced = removed > 0;
        tellChanged(true);
        tellProgress({done, total, !todo.isEmpty()}, true);

        bool interrupted = false;
        QElapsedTimer batch;
        batch.start();
        store->begin();
        for (const FileEntry& file : todo) {
            bool pause = false;
            {
                std::lock_guard lock(shared->mutex);
                interrupted = shared->stop || shared->pending.has_value();
                pause = shared->busy;
            }
            if (interrupted) break;
            if (pause) {
                // What is done is kept before waiting.
                store->commit();
                tellChanged(true);
                store->begin();
            }
            if (!proceed()) {
                interrupted = true;
                break;
            }
            if (indexer.indexFile(file, proceed)) unannounced = true;
            ++done;
            if (batch.elapsed() >= kBatchMs) {
                store->commit();
                tellChanged(false);
                store->begin();
                batch.restart();
            }
            tellProgress({done, total, true}, false);
        }
        store->commit();
        tellChanged(true);
        if (!interrupted) tellProgress({done, total, false}, true);
    }
}

DocumentEntity entityOf(const QString& path) {
    const QFileInfo info(path);
    DocumentEntity document;
    document.id = info.absoluteFilePath();
    document.path = path;
    document.name = info.fileName();
    document.extension = info.suffix().toLower();
    document.type = documentTypeForExtension(document.extension);
    document.size = info.size();
    document.modified = info.lastModified();
    return document;
}

}  // namespace

QString LibraryContentIndexService::defaultIndexPath() {
    return QDir(AppFolders::current().data).filePath(QStringLiteral("content-index.sqlite"));
}

LibraryContentIndexService::LibraryContentIndexService(QString indexPath, QObject* parent)
    : LibraryContentSearch(parent),
      m_path(indexPath.isEmpty() ? defaultIndexPath() : std::move(indexPath)),
      m_shared(std::make_shared<Shared>()) {
    m_shared->path = m_path;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    startWorker();
}

LibraryContentIndexService::~LibraryContentIndexService() {
    stopWorker(*m_shared);
    m_shared->worker.reset();
}

void LibraryContentIndexService::startWorker() {
    std::shared_ptr<Shared> shared = m_shared;
    {
        std::lock_guard lock(shared->mutex);
        shared->stop = false;
    }
    shared->worker.reset(QThread::create([shared, this] { runWorker(shared, this); }));
    shared->worker->setObjectName(QStringLiteral("content-index"));
    // Idle priority: the index is built with what the rest of the program leaves.
    shared->worker->start(QThread::IdlePriority);
}

void LibraryContentIndexService::onProgressFromWorker(ContentIndexProgress progress) {
    if (progress == m_progress) return;
    m_progress = progress;
    Q_EMIT progressChanged(progress);
}

void LibraryContentIndexService::updateLibrary(const QList<DocumentEntity>& documents) {
    QList<FileEntry> files;
    files.reserve(documents.size());
    m_library.clear();
    for (const DocumentEntity& document : documents) {
        // Only files on disk of the formats read here; web documents have no local path.
        if (document.path.isEmpty() || !QDir::isAbsolutePath(document.path) ||
            contentindex::formatOf(document.path) == contentindex::Format::none) {
            continue;
        }
        m_library.insert(document.path, document);
        files.append(FileEntry{document.path, document.size, document.modified.toMSecsSinceEpoch()});
    }
    m_libraryKnown = true;
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->pending = std::move(files);
    }
    m_shared->wake.notify_all();
}

QCoro::Task<QList<ContentSearchHit>> LibraryContentIndexService::search(QString query, int limit) {
    const QStringList terms = contentindex::termExpressions(contentindex::parseQuery(query, true));
    if (terms.isEmpty() || limit <= 0) co_return {};
    std::shared_ptr<Shared> shared = m_shared;
    const int asked = limit + kSpareHits;
    QPointer<LibraryContentIndexService> self(this);
    // A named lambda: g++ 12 mishandles a lambda temporary inside a co_await expression.
    auto work = [shared, terms, asked] {
        std::lock_guard lock(shared->readMutex);
        if (!shared->reader) shared->reader = ContentStore::openExisting(shared->path);
        return shared->reader ? shared->reader->search(terms, asked) : QList<contentindex::Hit>();
    };
    const QList<contentindex::Hit> found = co_await runOnWorker(std::move(work));
    if (!self) co_return {};
    QList<ContentSearchHit> hits;
    for (const contentindex::Hit& found : found) {
        if (hits.size() >= limit) break;
        ContentSearchHit hit;
        if (m_libraryKnown) {
            const auto it = m_library.constFind(found.path);
            if (it == m_library.constEnd()) continue;  // left the library; dropped soon
            hit.document = *it;
        } else {
            if (!QFileInfo::exists(found.path)) continue;
            hit.document = entityOf(found.path);
        }
        hit.matchCount = found.matchCount;
        for (const contentindex::Snippet& snippet : found.snippets) {
            hit.snippets.append(ContentSnippet{snippet.text, snippet.marks});
        }
        hit.first = ContentLocation{found.first.page, found.first.block, found.first.sheet, found.first.row,
                                    found.first.column};
        hits.append(hit);
    }
    co_return hits;
}

void LibraryContentIndexService::setForegroundBusy(bool busy) {
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->busy = busy;
    }
    m_shared->wake.notify_all();
}

qint64 LibraryContentIndexService::sizeOnDisk() const { return ContentStore::sizeOnDisk(m_path); }

QCoro::Task<void> LibraryContentIndexService::clear() {
    std::shared_ptr<Shared> shared = m_shared;
    QPointer<LibraryContentIndexService> self(this);
    auto work = [shared] {
        stopWorker(*shared);
        std::lock_guard lock(shared->readMutex);
        shared->reader.reset();
        ContentStore::removeFiles(shared->path);
    };
    co_await runOnWorker(std::move(work));
    if (!self) co_return;
    shared->worker.reset();
    startWorker();
    m_progress = ContentIndexProgress{};
    Q_EMIT progressChanged(m_progress);
    Q_EMIT indexChanged();
}
