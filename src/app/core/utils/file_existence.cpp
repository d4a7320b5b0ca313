#include "core/utils/file_existence.h"

#include "core/utils/worker_task.h"

QCoro::Task<QList<bool>> existOnWorker(QStringList paths, FileExistsTest exists) {
    // Not a coroutine itself: g++ 12 destroys a temporary lambda inside a co_await expression
    // twice.
    return runOnWorker([paths = std::move(paths), exists = std::move(exists)] {
        QList<bool> found;
        found.reserve(paths.size());
        for (const QString& path : paths) {
            found.append(exists(path));
        }
        return found;
    });
}
