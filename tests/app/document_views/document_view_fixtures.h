#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

#include "core/documents/document_entity.h"

namespace document_view_tests {

// A document record at /docs/<name>.
inline DocumentEntity document(const QString& name, DocumentType type = DocumentType::pdf,
                               qint64 size = 2048) {
    DocumentEntity entity;
    entity.id = QStringLiteral("/docs/") + name;
    entity.path = entity.id;
    entity.name = name;
    entity.type = type;
    entity.extension = name.section(u'.', -1).toLower();
    entity.size = size;
    entity.modified = QDateTime(QDate(2025, 3, 7), QTime(10, 0), Qt::LocalTime);
    return entity;
}

// `count` PDF documents named d0.pdf, d1.pdf, ...
inline QList<DocumentEntity> documents(int count) {
    QList<DocumentEntity> list;
    for (int i = 0; i < count; ++i) {
        list.append(document(QStringLiteral("d%1.pdf").arg(i)));
    }
    return list;
}

// A clock the test steps by hand.
struct ManualClock {
    qint64 now = 1000;
    std::function<qint64()> function() {
        return [this] { return now; };
    }
};

}  // namespace document_view_tests
