#include "features/documents/presentation/document_opener.h"

#include <QVariant>

#include "app/app_router.h"
#include "app/app_state_holders.h"
#include "core/utils/optional_analytics.h"
#include "features/recent/presentation/cubit/recent_documents_cubit.h"

void DocumentOpener::open(const DocumentEntity& document, const QString& source) {
    if (auto analytics = analyticsIfRegistered()) {
        analytics->trackDocumentOpened(documentTypeName(document.type), source);
    }
    AppStateHolders::recent().addRecent(document);
    AppRouter::router().push(QStringLiteral("/reader"), QVariant::fromValue(document));
}
