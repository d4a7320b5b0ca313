#include "features/documents/presentation/document_opener.h"

#include <QVariant>
#include <QVariantMap>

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

void DocumentOpener::open(const DocumentEntity& document, const QString& source,
                          const ReaderSearchRequest& search) {
    if (auto analytics = analyticsIfRegistered()) {
        analytics->trackDocumentOpened(documentTypeName(document.type), source);
    }
    RecentDocumentsRecorder::record(document);
    QVariantMap extra;
    extra.insert(QStringLiteral("document"), QVariant::fromValue(document));
    extra.insert(QStringLiteral("initialSearch"), QVariant::fromValue(search));
    Router::of().push(QStringLiteral("/reader"), extra);
}
