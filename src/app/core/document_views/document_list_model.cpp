#include "core/document_views/document_list_model.h"

#include "core/utils/formatters.h"

DocumentListModel::DocumentListModel(QObject* parent) : QAbstractListModel(parent) {}

void DocumentListModel::setDocuments(OrderedDocuments documents) {
    m_source = std::move(documents);
    rebuild(m_source);
}

void DocumentListModel::setPinnedPredicate(Predicate isPinned) {
    m_isPinned = std::move(isPinned);
    rebuild(m_source);
}

void DocumentListModel::setBookmarkedPredicate(Predicate isBookmarked) {
    m_isBookmarked = std::move(isBookmarked);
    rebuild(m_source);
}

void DocumentListModel::setPinnedIds(QSet<QString> pinnedIdsOrPaths) {
    setPinnedPredicate([ids = std::move(pinnedIdsOrPaths)](const DocumentEntity& document) {
        return ids.contains(document.id);
    });
}

void DocumentListModel::setBookmarkedIds(QSet<QString> bookmarkedIds) {
    setBookmarkedPredicate([ids = std::move(bookmarkedIds)](const DocumentEntity& document) {
        return ids.contains(document.id);
    });
}

void DocumentListModel::setKeyPrefix(const QString& prefix) {
    if (prefix == m_keyPrefix) {
        return;
    }
    m_keyPrefix = prefix;
    if (!m_documents.isEmpty()) {
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {KeyRole});
    }
}

DocumentEntity DocumentListModel::document(int row) const {
    return row >= 0 && row < m_documents.size() ? m_documents.at(row) : DocumentEntity{};
}

QSet<QString> DocumentListModel::keys() const {
    QSet<QString> keys;
    keys.reserve(m_documents.size());
    for (const DocumentEntity& document : m_documents) {
        keys.insert(m_keyPrefix + document.id);
    }
    return keys;
}

int DocumentListModel::rowOfKey(const QString& key) const {
    if (!key.startsWith(m_keyPrefix)) {
        return -1;
    }
    const QStringView id = QStringView(key).mid(m_keyPrefix.size());
    for (int row = 0; row < m_documents.size(); ++row) {
        if (m_documents.at(row).id == id) {
            return row;
        }
    }
    return -1;
}

int DocumentListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_documents.size());
}

QVariant DocumentListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const int row = index.row();
    const DocumentEntity& document = m_documents.at(row);
    switch (role) {
        case EntityRole:
            return QVariant::fromValue(document);
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
        case NameRole:
            return document.name;
        case SubtitleRole: {
            QString& subtitle = m_subtitles[row];
            if (subtitle.isNull()) {
                subtitle = subtitleOf(document);
            }
            return subtitle;
        }
        case TypeRole:
            return int(document.type);
        case PinnedRole:
            return bool(m_pinned.at(row));
        case BookmarkedRole:
            return bool(m_bookmarked.at(row));
        case KeyRole:
            return keyAt(row);
        default:
            return {};
    }
}

QHash<int, QByteArray> DocumentListModel::roleNames() const {
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(EntityRole, "entity");
    names.insert(NameRole, "name");
    names.insert(SubtitleRole, "subtitle");
    names.insert(TypeRole, "type");
    names.insert(PinnedRole, "pinned");
    names.insert(BookmarkedRole, "bookmarked");
    names.insert(KeyRole, "key");
    return names;
}

QList<DocumentEntity> DocumentListModel::pinnedFirst(const QList<DocumentEntity>& documents,
                                                     const Predicate& isPinned) {
    if (!isPinned) {
        return documents;
    }
    QList<DocumentEntity> ordered;
    ordered.reserve(documents.size());
    QList<DocumentEntity> others;
    for (const DocumentEntity& document : documents) {
        (isPinned(document) ? ordered : others).append(document);
    }
    ordered.append(others);
    return ordered;
}

QString DocumentListModel::subtitleOf(const DocumentEntity& document) {
    return Formatters::formatBytes(document.size) + QStringLiteral(" \u2022 ") +
           Formatters::formatDate(document.modified);
}

void DocumentListModel::rebuild(const OrderedDocuments& documents) {
    const qsizetype count = documents.size();
    QList<bool> pinnedInInput(count, false);
    qsizetype pinnedCount = 0;
    if (m_isPinned) {
        for (qsizetype row = 0; row < count; ++row) {
            if (m_isPinned(documents.at(row))) {
                pinnedInInput[row] = true;
                ++pinnedCount;
            }
        }
    }
    // Without pinned documents the list is shown as given (a shared copy).
    OrderedDocuments ordered;
    QList<bool> pinned(count, false);
    if (pinnedCount == 0) {
        ordered = documents;
    } else {
        OrderedDocuments::Positions positions;
        positions.reserve(static_cast<std::size_t>(count));
        for (qsizetype row = 0; row < count; ++row) {
            if (pinnedInInput[row]) {
                pinned[static_cast<qsizetype>(positions.size())] = true;
                positions.push_back(documents.positionOf(row));
            }
        }
        for (qsizetype row = 0; row < count; ++row) {
            if (!pinnedInInput[row]) {
                positions.push_back(documents.positionOf(row));
            }
        }
        ordered = OrderedDocuments(documents.source(), std::move(positions));
    }
    QList<bool> bookmarked(count, false);
    if (m_isBookmarked) {
        for (qsizetype row = 0; row < count; ++row) {
            bookmarked[row] = m_isBookmarked(ordered.at(row));
        }
    }

    // Same documents in the same places (a pin, a bookmark, a rename in place): update the rows
    // so the view keeps its selection and scroll position. Comparing whole records would cost
    // more than repainting the visible rows (local date-times are slow to compare).
    bool sameRows = count == m_documents.size();
    for (qsizetype row = 0; sameRows && row < count; ++row) {
        sameRows = ordered.at(row).id == m_documents.at(row).id;
    }
    if (sameRows) {
        m_documents = std::move(ordered);
        m_pinned = std::move(pinned);
        m_bookmarked = std::move(bookmarked);
        if (count > 0) {
            m_subtitles = QList<QString>(count);
            Q_EMIT dataChanged(index(0), index(int(count) - 1));
        }
        return;
    }
    beginResetModel();
    m_documents = std::move(ordered);
    m_pinned = std::move(pinned);
    m_bookmarked = std::move(bookmarked);
    m_subtitles = QList<QString>(count);
    endResetModel();
}
