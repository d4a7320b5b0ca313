#include "features/documents/presentation/list_documents_command.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>

#include "core/utils/document_list_utils.h"
#include "core/utils/file_path_codec.h"
#include "features/documents/data/datasources/document_local_data_source_impl.h"
#include "features/documents/data/services/document_scanner_service.h"

namespace {

QByteArray escapedPath(const QString& path) {
    const QByteArray raw = FilePathCodec::toNative(path);
    QByteArray escaped;
    escaped.reserve(raw.size());
    for (const char c : raw) {
        switch (c) {
            case '\t':
                escaped.append("\\t");
                break;
            case '\n':
                escaped.append("\\n");
                break;
            case '\r':
                escaped.append("\\r");
                break;
            case '\\':
                escaped.append("\\\\");
                break;
            default:
                escaped.append(c);
        }
    }
    return escaped;
}

QByteArray isoLocalTime(const QDateTime& time) {
    const QDateTime local = time.toLocalTime();
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate).toUtf8();
}

}  // namespace

int listDocumentsCommand(const AppFolders& folders, std::FILE* out) {
    const QList<DocumentModel> found = DocumentScannerService::scanDirectoriesBlocking(
        DocumentLocalDataSourceImpl::searchFolders(folders));
    const OrderedDocuments documents = DocumentListUtils::sortDocuments(
        QList<DocumentEntity>(found.begin(), found.end()), SortType::dateDesc);
    for (const DocumentEntity& document : documents) {
        QByteArray line = escapedPath(document.path);
        line += '\t' + documentTypeName(document.type).toUtf8();
        line += '\t' + QByteArray::number(document.size);
        line += '\t' + isoLocalTime(document.modified) + '\n';
        if (std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), out) !=
            static_cast<size_t>(line.size())) {
            return 1;
        }
    }
    return std::fflush(out) == 0 ? 0 : 1;
}
