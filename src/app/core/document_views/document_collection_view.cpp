#include "core/document_views/document_collection_view.h"

#include <QEvent>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "core/document_views/document_grid_delegate.h"
#include "core/document_views/document_item_view.h"
#include "core/document_views/document_tile_delegate.h"
#include "core/document_views/entry_animation.h"
#include "core/document_views/grid_cell_layout.h"
#include "core/theme/app_theme.h"

namespace {

constexpr int kWheelStep = 24;

}  // namespace

DocumentCollectionView::DocumentCollectionView(QWidget* parent, std::function<qint64()> clock)
    : QWidget(parent),
      m_model(new DocumentListModel(this)),
      m_animation(new EntryAnimation(std::move(clock), this)),
      m_view(new DocumentItemView(this)),
      m_tileDelegate(new DocumentTileDelegate(m_animation, this)),
      m_gridDelegate(new DocumentGridDelegate(m_animation, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);

    m_model->setKeyPrefix(m_listPrefix);
    m_view->setModel(m_model);
    m_view->verticalScrollBar()->setSingleStep(kWheelStep);
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);

    connect(m_animation, &EntryAnimation::frameRequested, m_view->viewport(),
            qOverload<>(&QWidget::update));
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this,
            &DocumentCollectionView::rememberPosition);
    connect(m_model, &QAbstractItemModel::modelReset, this,
            &DocumentCollectionView::restorePosition);

    connect(m_view, &DocumentItemView::itemActivated, this,
            [this](const QModelIndex& index) { Q_EMIT documentActivated(documentAt(index)); });
    connect(m_view, &DocumentItemView::moreRequested, this,
            [this](const QModelIndex& index, const QRect& anchor) {
                const QPoint topLeft = m_view->viewport()->mapToGlobal(anchor.topLeft());
                Q_EMIT moreRequested(documentAt(index), QRect(topLeft, anchor.size()));
            });
    connect(m_view, &DocumentItemView::deleteRequested, this,
            [this](const QModelIndex& index) { Q_EMIT deleteRequested(documentAt(index)); });
    connect(m_view, &DocumentItemView::renameRequested, this,
            [this](const QModelIndex& index) { Q_EMIT renameRequested(documentAt(index)); });
    connect(AppTheme::notifier(), &ThemeNotifier::changed, this,
            &DocumentCollectionView::applyTheme);

    applyTheme();
    applyMode();
}

DocumentCollectionView::~DocumentCollectionView() = default;

void DocumentCollectionView::setViewMode(ViewMode mode) {
    if (mode == m_mode) {
        return;
    }
    m_mode = mode;
    applyMode();
}

void DocumentCollectionView::setDocuments(OrderedDocuments documents) {
    m_model->setDocuments(std::move(documents));
    forgetMissingItems();
}

void DocumentCollectionView::setPinnedPredicate(DocumentListModel::Predicate isPinned) {
    m_model->setPinnedPredicate(std::move(isPinned));
}

void DocumentCollectionView::setBookmarkedPredicate(DocumentListModel::Predicate isBookmarked) {
    m_model->setBookmarkedPredicate(std::move(isBookmarked));
}

void DocumentCollectionView::setKeyPrefix(const QString& listPrefix, const QString& gridPrefix) {
    m_listPrefix = listPrefix;
    m_gridPrefix = gridPrefix;
    m_model->setKeyPrefix(m_mode == ViewMode::grid ? m_gridPrefix : m_listPrefix);
    forgetMissingItems();
}

QListView* DocumentCollectionView::listView() const {
    return m_view;
}

QSize DocumentCollectionView::gridCardSize() const {
    return m_gridDelegate->itemRect(QRect(QPoint(), m_gridDelegate->cellSize())).size();
}

QRect DocumentCollectionView::itemRect(int row) const {
    const auto* delegate = m_mode == ViewMode::grid
                               ? static_cast<const DocumentItemDelegate*>(m_gridDelegate)
                               : m_tileDelegate;
    const QRect rect = delegate->itemRect(m_view->visualRect(m_model->index(row)));
    return QRect(m_view->viewport()->mapTo(this, rect.topLeft()), rect.size());
}

QRect DocumentCollectionView::moreButtonRect(int row) const {
    const QRect rect = m_view->moreButtonRect(m_model->index(row));
    return QRect(m_view->viewport()->mapTo(this, rect.topLeft()), rect.size());
}

void DocumentCollectionView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateGridLayout();
}

bool DocumentCollectionView::eventFilter(QObject* watched, QEvent* event) {
    // The viewport narrows when the scroll bar appears, and a new style may change the scroll
    // bar's extent: the grid refits its columns.
    if ((watched == m_view->viewport() && event->type() == QEvent::Resize) ||
        (watched == m_view && event->type() == QEvent::StyleChange)) {
        updateGridLayout();
    }
    return QWidget::eventFilter(watched, event);
}

void DocumentCollectionView::applyMode() {
    const bool grid = m_mode == ViewMode::grid;
    m_model->setKeyPrefix(grid ? m_gridPrefix : m_listPrefix);
    forgetMissingItems();
    if (grid) {
        m_view->setViewMode(QListView::IconMode);
        m_view->setMovement(QListView::Static);
        m_view->setFlow(QListView::LeftToRight);
        m_view->setWrapping(true);
        m_view->setResizeMode(QListView::Adjust);
        m_view->setDragEnabled(false);
        m_view->setSpacing(0);
        m_view->setDocumentDelegate(m_gridDelegate);
        updateGridLayout();
    } else {
        m_view->setViewMode(QListView::ListMode);
        m_view->setMovement(QListView::Static);
        m_view->setFlow(QListView::TopToBottom);
        m_view->setWrapping(false);
        m_view->setResizeMode(QListView::Adjust);
        m_view->setGridSize(QSize());
        m_view->setSpacing(0);
        m_view->setInsets({});
        m_view->setDocumentDelegate(m_tileDelegate);
    }
    m_view->setUniformItemSizes(true);
    m_view->setBottomSpace(kListBottomSpace);
    m_view->scrollToTop();
}

void DocumentCollectionView::updateGridLayout() {
    if (m_mode != ViewMode::grid) {
        return;
    }
    // QListView lays a wrapping grid out in the viewport's largest width less the scroll bar's
    // extent as the style gives it, and wraps a row unless a pixel is left after its last cell.
    // The scroll bar sits in the right margin, so the left margin keeps the same space: the
    // columns are centred in the view whether the bar shows or not.
    const int full = m_view->width() - 2 * m_view->frameWidth();
    const int extent = m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                    m_view->verticalScrollBar());
    const GridCellLayout layout =
        GridCellLayout::forWidth(full - 2 * (extent + kGridPadding) - 1);
    const int columnsWidth = layout.columns * layout.gridCell.width();
    const int left = (full - columnsWidth) / 2;
    const int laidOut = columnsWidth + 1;
    m_view->setInsets(QMargins(left, kGridPadding, std::max(0, full - extent - left - laidOut), 0));
    if (m_gridDelegate->cellSize() != layout.gridCell || m_view->gridSize() != layout.gridCell) {
        m_gridDelegate->setCellSize(layout.gridCell);
        m_view->setGridSize(layout.gridCell);
        m_view->doItemsLayout();
    }
}

void DocumentCollectionView::applyTheme() {
    const ThemeColors& colors = AppTheme::colors();
    // The viewport gets its own palette too: polishing under a style sheet gives it a copy of the
    // view's palette of that moment, which would otherwise keep the previous theme's background.
    for (QWidget* widget : {static_cast<QWidget*>(m_view), m_view->viewport()}) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Base, colors.page);
        palette.setColor(QPalette::Window, colors.page);
        palette.setColor(QPalette::Text, colors.onSurface);
        widget->setPalette(palette);
    }
    m_view->viewport()->setAutoFillBackground(true);
    m_view->viewport()->update();
}

void DocumentCollectionView::forgetMissingItems() {
    // Items that left the list drop their entry state; one that comes back enters anew.
    if (!m_animation->isEmpty()) {
        m_animation->retainOnly(m_model->keys());
    }
}

void DocumentCollectionView::rememberPosition() {
    const QModelIndex current = m_view->currentIndex();
    m_currentKey = current.isValid() ? m_model->keyAt(current.row()) : QString();
    m_scrollValue = m_view->verticalScrollBar()->value();
}

void DocumentCollectionView::restorePosition() {
    // A new list keeps the reader where they were, as far as it reaches.
    if (m_currentKey.isEmpty() && m_scrollValue == 0) {
        return;
    }
    m_view->doItemsLayout();
    if (!m_currentKey.isEmpty()) {
        const int row = m_model->rowOfKey(m_currentKey);
        if (row >= 0) {
            m_view->selectionModel()->setCurrentIndex(m_model->index(row),
                                                      QItemSelectionModel::ClearAndSelect);
        }
    }
    m_view->verticalScrollBar()->setValue(m_scrollValue);
}

DocumentEntity DocumentCollectionView::documentAt(const QModelIndex& index) const {
    return m_model->document(index.row());
}
