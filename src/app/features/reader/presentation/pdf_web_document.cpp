#include "features/reader/presentation/pdf_web_document.h"

#include <QUrl>

QString PdfWebDocument::nameFromUrl(const QString& address) {
    QString name;
    const QUrl url(address, QUrl::StrictMode);
    if (url.isValid()) {
        const QStringList segments = url.path(QUrl::FullyDecoded).split(QLatin1Char('/'));
        // A path of "/" has one empty segment; no path has none.
        if (url.path().startsWith(QLatin1Char('/'))) {
            name = segments.last().trimmed();
        }
    }
    static const QStringList kNotNames{QStringLiteral("view"), QStringLiteral("edit"), QStringLiteral("preview")};
    if (name.isEmpty() || kNotNames.contains(name)) {
        name = QStringLiteral("document.pdf");
    }
    if (!name.toLower().endsWith(QLatin1String(".pdf"))) {
        name += QStringLiteral(".pdf");
    }
    return name;
}

DocumentEntity PdfWebDocument::fromUrl(const QString& address, const QDateTime& now) {
    DocumentEntity document;
    document.id = address;
    document.path = address;
    document.name = nameFromUrl(address);
    document.type = DocumentType::pdf;
    document.extension = QStringLiteral("pdf");
    document.size = 0;
    document.modified = now;
    document.isPinned = false;
    return document;
}
