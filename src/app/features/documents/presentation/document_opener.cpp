#include "features/documents/presentation/document_opener.h"

#include <QVariant>

#include "core/documents/recent_documents_recorder.h"
#include "core/navigation/router.h"
#include "core/utils/optional_analytics.h"

void DocumentOpener::open(const DocumentEntity& document, const QString& source) {
    if (auto analytics = analyticsIfRegistered()) {
        analytics->trackDocumentOpened(documentTypeName(document.type), source);
    }
    RecentDocumentsRecorder::record(document);
    Router::of().push(QStringLiteral("/reader"), QVariant::fromValue(document));
}
