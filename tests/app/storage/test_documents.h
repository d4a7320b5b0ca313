#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/documents/document_model.h"

namespace test_documents {

// A fixed instant plus `offsetMs`, as a local date-time.
inline QDateTime at(qint64 offsetMs) {
    return QDateTime::fromMSecsSinceEpoch(1'700'000'000'000LL + offsetMs, Qt::LocalTime);
}

// A record for `path` (which need not exist).
inline DocumentModel document(const QString& path, qint64 size = 1234) {
    return DocumentModel::fromFile(path, QFileInfo(path).fileName(), size, at(-5000));
}

// Creates the file (and its folders) and returns its record.
inline DocumentModel existingDocument(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write("%PDF-1.4\n");
    }
    return document(path, 9);
}

}  // namespace test_documents
