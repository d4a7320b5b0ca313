#include "features/pinned/presentation/pages/pinned_documents_page.h"

#include <QVBoxLayout>

#include "core/navigation/router.h"
#include "core/bloc/app_state_holders.h"
#include "core/document_views/collection_page_body.h"
#include "features/pinned/presentation/cubit/pinned_documents_cubit.h"
#include "l10n/app_localizations.h"

PinnedDocumentsPage::PinnedDocumentsPage(QWidget* parent) : RoutePage(parent) {
    setObjectName(QStringLiteral("pinnedDocumentsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_body = new CollectionPageBody({.source = QStringLiteral("pinned"),
                                     .listKeyPrefix = QStringLiteral("pin_list_"),
                                     .gridKeyPrefix = QStringLiteral("pin_grid_"),
                                     .emptyIcon = MaterialIcon::pushPinOutlined,
                                     .withBack = true},
                                    this);
    layout->addWidget(m_body);

    PinnedDocumentsCubit& pinned = AppStateHolders::of<PinnedDocumentsCubit>();
    connect(m_body, &CollectionPageBody::backRequested, this, [] { Router::of().back(); });
    connect(m_body, &CollectionPageBody::clearAllRequested, this,
            &PinnedDocumentsPage::confirmUnpinAll);
    connect(m_body, &CollectionPageBody::retryRequested, this,
            [] { AppStateHolders::of<PinnedDocumentsCubit>().loadPinnedDocuments(); });
    connect(m_body, &CollectionPageBody::refreshRequested, this,
            [] { AppStateHolders::of<PinnedDocumentsCubit>().loadPinnedDocuments(); });
    connect(m_body, &CollectionPageBody::viewModeToggleRequested, this,
            [] { AppStateHolders::of<PinnedDocumentsCubit>().toggleViewMode(); });
    m_subscription = pinned.listen([this](const PinnedDocumentsState& state) { render(state); });
    // Read afresh on every opening: files may have vanished since the last load.
    pinned.loadPinnedDocuments();
    render(pinned.state());
}

void PinnedDocumentsPage::onRevealed() {
    AppStateHolders::of<PinnedDocumentsCubit>().loadPinnedDocuments();
}

void PinnedDocumentsPage::render(const PinnedDocumentsState& state) {
    CollectionPageBody::Content content;
    content.isLoading = state.isLoading;
    // The bare error text, without a prefix.
    content.errorText = state.error;
    content.documents.reserve(state.pinnedDocuments.size());
    for (const PinnedEntity& entry : state.pinnedDocuments) {
        content.documents.append(entry.document);
    }
    content.viewMode = state.viewMode;
    m_body->setContent(content);
}

void PinnedDocumentsPage::confirmUnpinAll() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_body->confirm(l10n.removeAllPinnedDialogTitle(), l10n.removeAllPinnedDialogDesc(),
                    l10n.unpin(), [] { AppStateHolders::of<PinnedDocumentsCubit>().removeAllPinned(); });
}

void PinnedDocumentsPage::retranslate() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_body->setTexts({.title = l10n.pinnedDocumentsTitle(),
                      .clearAllToolTip = l10n.unpinAllTooltip(),
                      .emptyText = l10n.noPinnedDocuments()});
}
