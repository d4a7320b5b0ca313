#include "features/documents/presentation/document_opener.h"

#include <QVariant>

#include "core/navigation/router.h"
#include "core/bloc/app_state_holders.h"
#include "core/utils/optional_analytics.h"
#include "features/recent/presentation/cubit/recent_documents_cubit.h"

void DocumentOpener::open(const DocumentEntity& document, const QString& source) {
    if (auto analytics = analyticsIfRegistered()) {
        analytics->trackDocumentOpened(documentTypeName(document.type), source);
    }
    AppStateHolders::of<RecentDocumentsCubit>().addRecent(document);
    Router::of().push(QStringLiteral("/reader"), QVariant::fromValue(document));
}
