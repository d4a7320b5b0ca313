#include "core/document_views/collection_page_body.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSet>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/documents/document_marks.h"
#include "core/bloc/app_state_holders.h"
#include "core/document_views/document_collection_view.h"
#include "core/document_views/document_requests.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_bar.h"
#include "core/widgets/app_dialog.h"
#include "core/widgets/busy_indicator.h"
#include "core/widgets/icon_view.h"
#include "core/widgets/primary_button.h"
#include "core/document_views/pull_to_refresh.h"
#include "core/widgets/floating_action_button.h"
#include "l10n/app_localizations.h"

namespace {

constexpr int kErrorIconSize = 48;
constexpr int kEmptyIconSize = 64;
constexpr int kStateMargin = 32;

QWidget* centredColumn(QWidget* parent, QVBoxLayout** layout) {
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(kStateMargin, kStateMargin, kStateMargin, kStateMargin);
    column->setSpacing(16);
    column->addStretch();
    *layout = column;
    return page;
}

}  // namespace

CollectionPageBody::CollectionPageBody(Setup setup, QWidget* parent)
    : QWidget(parent), m_setup(std::move(setup)) {
    setObjectName(QStringLiteral("collectionPageBody"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_bar = new AppBar(this);
    m_bar->setBackVisible(m_setup.withBack);
    connect(m_bar, &AppBar::backRequested, this, &CollectionPageBody::backRequested);
    m_clearAll = m_bar->addAction(MaterialIcon::clearAll, QString());
    m_clearAll->setObjectName(QStringLiteral("clearAllButton"));
    m_clearAll->hide();
    connect(m_clearAll, &QToolButton::clicked, this, &CollectionPageBody::clearAllRequested);
    layout->addWidget(m_bar);

    // Stack pages in the order of Shown.
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("collectionStates"));
    m_stack->addWidget(buildLoading());
    m_stack->addWidget(buildError());
    m_stack->addWidget(buildEmpty(m_setup.emptyIcon));
    m_view = new DocumentCollectionView(m_stack);
    m_view->setObjectName(QStringLiteral("collectionView"));
    m_view->setKeyPrefix(m_setup.listKeyPrefix, m_setup.gridKeyPrefix);
    m_stack->addWidget(m_view);
    m_stack->setCurrentIndex(static_cast<int>(m_shown));
    layout->addWidget(m_stack, 1);
    connectDocumentRequests();
    m_pull = new PullToRefresh(m_view->listView(), this);
    // The indicator stays until the reload it started has ended (see setContent).
    connect(m_pull, &PullToRefresh::refreshRequested, this, [this] {
        Q_EMIT refreshRequested();
        if (!m_loading) {
            m_pull->setRefreshing(false);
        }
    });

    m_viewButton = new FloatingActionButton(MaterialIcon::gridView, this);
    m_viewButton->setObjectName(QStringLiteral("viewModeButton"));
    connect(m_viewButton, &QAbstractButton::clicked, this,
            &CollectionPageBody::viewModeToggleRequested);

    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, &CollectionPageBody::refreshRequested);

    // Pin and bookmark marks (and the pinned-first order) follow the app-wide collections.
    m_marksWatch = DocumentMarks::of().listen([this] { refreshMarks(); });
    refreshMarks();

    connect(AppTheme::notifier(), &ThemeNotifier::changed, this, &CollectionPageBody::applyTheme);
    applyTheme();
    refreshViewButton();
}

CollectionPageBody::~CollectionPageBody() = default;

QWidget* CollectionPageBody::buildLoading() {
    QVBoxLayout* column = nullptr;
    QWidget* page = centredColumn(m_stack, &column);
    column->addWidget(new BusyIndicator(page), 0, Qt::AlignCenter);
    column->addStretch();
    return page;
}

QWidget* CollectionPageBody::buildError() {
    QVBoxLayout* column = nullptr;
    QWidget* page = centredColumn(m_stack, &column);
    m_errorIcon = new IconView(MaterialIcon::errorOutline, kErrorIconSize, page);
    column->addWidget(m_errorIcon, 0, Qt::AlignCenter);
    m_errorLabel = new QLabel(page);
    m_errorLabel->setObjectName(QStringLiteral("collectionErrorText"));
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setTextFormat(Qt::PlainText);
    column->addWidget(m_errorLabel);
    m_retry = new PrimaryButton(
        QString(), [this] { Q_EMIT retryRequested(); }, page);
    m_retry->setObjectName(QStringLiteral("retryButton"));
    m_retry->setCompact(true);
    column->addWidget(m_retry, 0, Qt::AlignCenter);
    column->addStretch();
    return page;
}

QWidget* CollectionPageBody::buildEmpty(MaterialIcon icon) {
    QVBoxLayout* column = nullptr;
    QWidget* page = centredColumn(m_stack, &column);
    m_emptyIcon = new IconView(icon, kEmptyIconSize, page);
    column->addWidget(m_emptyIcon, 0, Qt::AlignCenter);
    m_emptyLabel = new QLabel(page);
    m_emptyLabel->setObjectName(QStringLiteral("collectionEmptyText"));
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->setWordWrap(true);
    QFont bold = m_emptyLabel->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    m_emptyLabel->setFont(bold);
    column->addWidget(m_emptyLabel);
    column->addStretch();
    return page;
}

void CollectionPageBody::connectDocumentRequests() {
    connect(
        m_view, &DocumentCollectionView::documentActivated, this,
        [this](const DocumentEntity& document) {
            DocumentRequests::of().open(document, m_setup.source);
        });
    connect(m_view, &DocumentCollectionView::moreRequested, this,
            [this](const DocumentEntity& document, const QRect& anchor) {
                DocumentRequests::of().showOptions(this, document, anchor);
            });
    connect(m_view, &DocumentCollectionView::deleteRequested, this,
            [this](const DocumentEntity& document) {
                DocumentRequests::of().confirmDelete(this, document);
            });
    connect(m_view, &DocumentCollectionView::renameRequested, this,
            [this](const DocumentEntity& document) {
                DocumentRequests::of().rename(this, document);
            });
}

void CollectionPageBody::setTexts(const Texts& texts) {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_bar->setTitle(texts.title);
    m_bar->setBackToolTip(l10n.goBack());
    m_clearAll->setToolTip(texts.clearAllToolTip);
    m_emptyLabel->setText(texts.emptyText);
    m_retry->setText(l10n.retry());
    refreshViewButton();
}

void CollectionPageBody::setContent(const Content& content) {
    m_loading = content.isLoading;
    if (!m_loading && m_pull->isRefreshing()) {
        m_pull->setRefreshing(false);
    }
    const bool empty = content.documents.isEmpty();
    Shown next = Shown::documents;
    if (empty && content.isLoading) {
        next = Shown::loading;
    } else if (empty && content.errorText) {
        next = Shown::error;
    } else if (empty) {
        next = Shown::empty;
    }
    if (next == Shown::error) {
        m_errorLabel->setText(*content.errorText);
    }
    if (content.viewMode != m_viewMode) {
        m_viewMode = content.viewMode;
        m_view->setViewMode(m_viewMode);
        refreshViewButton();
    }
    // The list keeps its rows, scroll position and entry animations unless the documents changed.
    if (!m_documentsSet || content.documents != m_documents) {
        m_documentsSet = true;
        m_documents = content.documents;
        m_view->setDocuments(m_documents);
    }
    m_clearAll->setVisible(!empty);
    if (next != m_shown) {
        m_shown = next;
        m_stack->setCurrentIndex(static_cast<int>(next));
    }
}

void CollectionPageBody::confirm(const QString& title, const QString& message,
                                 const QString& confirmLabel, std::function<void()> onConfirm) {
    auto* dialog = new AppDialog(this);
    dialog->setObjectName(QStringLiteral("confirmDialog"));
    dialog->setTitle(title);
    dialog->setDanger(true);
    dialog->addMessage(message);
    dialog->addButton(AppLocalizations::of().cancel(), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancelButton"));
    dialog->addButton(confirmLabel, QDialogButtonBox::DestructiveRole)
        ->setObjectName(QStringLiteral("confirmButton"));
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    // Queued: the action runs once the dialog is closed, not inside its button's click.
    connect(dialog, &QDialog::accepted, this, std::move(onConfirm), Qt::QueuedConnection);
    dialog->open();
}

void CollectionPageBody::refreshMarks() {
    // Loads emit twice (loading, then loaded); the rows are only redone when a mark changed.
    QSet<QString> pinned = DocumentMarks::of().pinnedKeys();
    if (pinned != m_pinnedKeys) {
        m_pinnedKeys = pinned;
        m_view->model()->setPinnedIds(std::move(pinned));
    }
    QSet<QString> bookmarked = DocumentMarks::of().bookmarkedIds();
    if (bookmarked != m_bookmarkedIds) {
        m_bookmarkedIds = bookmarked;
        m_view->model()->setBookmarkedIds(std::move(bookmarked));
    }
}

void CollectionPageBody::refreshViewButton() {
    const AppLocalizations& l10n = AppLocalizations::of();
    const bool grid = m_viewMode == ViewMode::grid;
    // The button offers the other view.
    m_viewButton->setMaterialIcon(grid ? MaterialIcon::viewList : MaterialIcon::gridView);
    m_viewButton->setToolTip(grid ? l10n.switchToListView() : l10n.switchToGridView());
    m_viewButton->setAccessibleName(m_viewButton->toolTip());
}

void CollectionPageBody::applyTheme() {
    const ThemeColors& colors = AppTheme::colors();
    m_errorIcon->setColor(colors.error);
    m_emptyIcon->setColor(colors.disabled);
}

void CollectionPageBody::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeFab();
}

void CollectionPageBody::placeFab() {
    m_viewButton->placeInCorner();
    m_viewButton->raise();
}
