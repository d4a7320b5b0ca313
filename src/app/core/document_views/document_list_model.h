#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

#include "core/documents/document_entity.h"
#include "core/documents/ordered_documents.h"

// The documents of one list (all documents, recent, bookmarks, pinned) for the shared list and
// grid views. Pinned documents come first, each group in the order given. Whether a document is
// pinned or bookmarked is asked of predicates the list supplies; the answers are taken once per
// change, so painting never calls them.
//
// UI thread only. Sized for tens of thousands of rows: texts are made when first asked for, and
// the rows are positions in the given list, so no record is copied.
class DocumentListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        EntityRole = Qt::UserRole + 1,  // DocumentEntity
        NameRole,                       // QString
        SubtitleRole,                   // "1.5 KB • Mar 7, 2025"
        TypeRole,                       // int (DocumentType)
        PinnedRole,                     // bool
        BookmarkedRole,                 // bool
        KeyRole,                        // key prefix + id
    };

    using Predicate = std::function<bool(const DocumentEntity&)>;

    explicit DocumentListModel(QObject* parent = nullptr);

    // Replaces the documents. A list of the same documents (by id) in the same places updates
    // the rows in place; anything else resets the model.
    void setDocuments(OrderedDocuments documents);
    // A null predicate means none is pinned (or bookmarked).
    void setPinnedPredicate(Predicate isPinned);
    void setBookmarkedPredicate(Predicate isBookmarked);
    // Pinned when the id is among `pinnedIdsOrPaths` (the document ids and paths of the pinned
    // records); bookmarked when the id is among `bookmarkedIds`.
    void setPinnedIds(QSet<QString> pinnedIdsOrPaths);
    void setBookmarkedIds(QSet<QString> bookmarkedIds);
    // "all_list_", "recent_grid_", ...: the start of every item's key.
    void setKeyPrefix(const QString& prefix);
    QString keyPrefix() const { return m_keyPrefix; }

    // The documents in shown order (pinned first).
    const OrderedDocuments& documents() const { return m_documents; }
    DocumentEntity document(int row) const;
    QString keyAt(int row) const { return m_keyPrefix + m_documents.at(row).id; }
    QSet<QString> keys() const;
    bool isPinned(int row) const { return m_pinned.at(row); }
    bool isBookmarked(int row) const { return m_bookmarked.at(row); }
    // First row of the document with `key`, or -1.
    int rowOfKey(const QString& key) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // `documents` with those for which `isPinned` holds first, both groups in their order.
    static QList<DocumentEntity> pinnedFirst(const QList<DocumentEntity>& documents,
                                             const Predicate& isPinned);
    // "formatBytes(size) • formatDate(modified)".
    static QString subtitleOf(const DocumentEntity& document);

private:
    // Orders `documents` pinned first, fills the flags and tells the view.
    void rebuild(const OrderedDocuments& documents);

    OrderedDocuments m_source;     // as given
    OrderedDocuments m_documents;  // as shown
    QList<bool> m_pinned;
    QList<bool> m_bookmarked;
    mutable QList<QString> m_subtitles;  // made on first use; null until then
    Predicate m_isPinned;
    Predicate m_isBookmarked;
    QString m_keyPrefix;
};
