#include "features/recent/presentation/pages/recent_documents_page.h"

#include <QVBoxLayout>

#include "core/bloc/app_state_holders.h"
#include "core/document_views/collection_page_body.h"
#include "features/recent/presentation/cubit/recent_documents_cubit.h"
#include "l10n/app_localizations.h"

RecentDocumentsPage::RecentDocumentsPage(QWidget* parent) : RoutePage(parent) {
    setObjectName(QStringLiteral("recentDocumentsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_body = new CollectionPageBody({.source = QStringLiteral("recent"),
                                     .listKeyPrefix = QStringLiteral("rec_list_"),
                                     .gridKeyPrefix = QStringLiteral("rec_grid_"),
                                     .emptyIcon = MaterialIcon::history},
                                    this);
    layout->addWidget(m_body);

    RecentDocumentsCubit& recent = AppStateHolders::of<RecentDocumentsCubit>();
    connect(m_body, &CollectionPageBody::clearAllRequested, this,
            &RecentDocumentsPage::confirmClear);
    connect(m_body, &CollectionPageBody::retryRequested, this,
            [] { AppStateHolders::of<RecentDocumentsCubit>().loadRecents(); });
    connect(m_body, &CollectionPageBody::refreshRequested, this,
            [] { AppStateHolders::of<RecentDocumentsCubit>().loadRecents(); });
    connect(m_body, &CollectionPageBody::viewModeToggleRequested, this,
            [] { AppStateHolders::of<RecentDocumentsCubit>().toggleViewMode(); });
    m_subscription = recent.listen([this](const RecentDocumentsState& state) { render(state); });
    render(recent.state());
}

void RecentDocumentsPage::render(const RecentDocumentsState& state) {
    CollectionPageBody::Content content;
    content.isLoading = state.isLoading;
    if (state.error) {
        content.errorText = AppLocalizations::of().errorLoadRecents(*state.error);
    }
    content.documents.reserve(state.recentDocuments.size());
    for (const RecentDocumentEntity& entry : state.recentDocuments) {
        content.documents.append(entry.document);
    }
    content.viewMode = state.viewMode;
    m_body->setContent(content);
}

void RecentDocumentsPage::confirmClear() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_body->confirm(l10n.clearRecentDialogTitle(), l10n.clearRecentDialogDesc(), l10n.clear(),
                    [] { AppStateHolders::of<RecentDocumentsCubit>().clearRecents(); });
}

void RecentDocumentsPage::retranslate() {
    const AppLocalizations& l10n = AppLocalizations::of();
    m_body->setTexts({.title = l10n.recentDocumentsTitle(),
                      .clearAllToolTip = l10n.clearRecentTooltip(),
                      .emptyText = l10n.noRecentDocuments()});
    // The error line is made from the text table too.
    render(AppStateHolders::of<RecentDocumentsCubit>().state());
}
