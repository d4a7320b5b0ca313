#include "core/documents/ordered_documents.h"

QList<DocumentEntity> OrderedDocuments::toList() const {
    if (!m_positions) {
        return m_source;
    }
    QList<DocumentEntity> list;
    list.reserve(size());
    for (const qsizetype position : *m_positions) {
        list.append(m_source.at(position));
    }
    return list;
}

bool operator==(const OrderedDocuments& a, const OrderedDocuments& b) {
    if (a.isSharedWith(b)) {
        return true;
    }
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype row = 0; row < a.size(); ++row) {
        if (!(a.at(row) == b.at(row))) {
            return false;
        }
    }
    return true;
}
