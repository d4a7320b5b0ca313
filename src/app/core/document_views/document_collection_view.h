#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include "core/document_views/document_list_model.h"
#include "core/documents/view_mode.h"

class DocumentGridDelegate;
class DocumentItemView;
class DocumentTileDelegate;
class EntryAnimation;
class QListView;

// The document list or grid shared by the all-documents, recent, bookmarks and pinned lists: one
// QListView over a DocumentListModel, painted by the tile or the card delegate, with the staggered
// entry animation. Pinned documents come first. Requests on a document are signals; the list that
// owns the view decides what they do.
//
// Keys: Enter or Return opens, F2 renames, Delete deletes, Menu or Shift+F10 asks for the options;
// arrows, Home, End, PageUp and PageDown move the selection. UI thread only.
class DocumentCollectionView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kListBottomSpace = 80;
    static constexpr int kGridPadding = 4;  // half the card spacing, at the edges of the grid

    // `clock` drives the entry animation (milliseconds); null uses a monotonic clock.
    explicit DocumentCollectionView(QWidget* parent = nullptr, std::function<qint64()> clock = {});
    ~DocumentCollectionView() override;

    void setViewMode(ViewMode mode);
    ViewMode viewMode() const { return m_mode; }
    void setDocuments(OrderedDocuments documents);
    void setPinnedPredicate(DocumentListModel::Predicate isPinned);
    void setBookmarkedPredicate(DocumentListModel::Predicate isBookmarked);
    // Item keys are `listPrefix` or `gridPrefix` (by mode) followed by the document id.
    void setKeyPrefix(const QString& listPrefix, const QString& gridPrefix);

    DocumentListModel* model() const { return m_model; }
    EntryAnimation* animation() const { return m_animation; }
    QListView* listView() const;
    // The card size in grid mode.
    QSize gridCardSize() const;
    // Where `row` is painted and where its "more" button is, in view-widget coordinates.
    QRect itemRect(int row) const;
    QRect moreButtonRect(int row) const;

Q_SIGNALS:
    void documentActivated(const DocumentEntity& document);
    // `globalRect`: the "more" button, or the pointer position for a right click.
    void moreRequested(const DocumentEntity& document, const QRect& globalRect);
    void deleteRequested(const DocumentEntity& document);
    void renameRequested(const DocumentEntity& document);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyMode();
    void updateGridLayout();
    void applyTheme();
    void forgetMissingItems();
    void rememberPosition();
    void restorePosition();
    DocumentEntity documentAt(const QModelIndex& index) const;

    ViewMode m_mode = ViewMode::list;
    QString m_listPrefix = QStringLiteral("list_");
    QString m_gridPrefix = QStringLiteral("grid_");
    DocumentListModel* m_model;
    EntryAnimation* m_animation;
    DocumentItemView* m_view;
    DocumentTileDelegate* m_tileDelegate;
    DocumentGridDelegate* m_gridDelegate;
    QString m_currentKey;  // kept across model resets
    int m_scrollValue = 0;
};
