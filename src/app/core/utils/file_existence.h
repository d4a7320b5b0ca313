#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include <qcoro/qcorotask.h>

// A test whether something exists at a path. Called on a worker thread, so it must not touch
// objects of the UI thread.
using FileExistsTest = std::function<bool(const QString& path)>;

// The answer of `exists` for each of `paths`, in their order, computed on a thread of the global
// pool: a dead network mount stalls that thread, not the window. The awaiting coroutine resumes
// on its own thread.
QCoro::Task<QList<bool>> existOnWorker(QStringList paths, FileExistsTest exists);
