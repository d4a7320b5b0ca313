#include "features/reader/pdf/engine/pdf_document.h"

#include <QCoreApplication>
#include <QFile>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QThread>

#include <algorithm>

#include "core/utils/file_path_codec.h"
#include "core/utils/worker_task.h"
#include "features/reader/pdf/engine/pdf_permissions.h"

namespace {

QString errorText(PdfDocument::OpenStatus status, QPdfDocument::Error error,
                  const QString& filePath) {
    using Status = PdfDocument::OpenStatus;
    switch (status) {
        case Status::ok:
            return {};
        case Status::passwordRequired:
            return QStringLiteral("Password is required to open this document.");
        case Status::incorrectPassword:
            return QStringLiteral("Incorrect password.");
        case Status::invalid:
            return QStringLiteral("The file is not a PDF document or is damaged.");
        case Status::notFound:
            return QStringLiteral("File not found: ") + filePath;
        case Status::error:
            break;
    }
    if (error == QPdfDocument::Error::UnsupportedSecurityScheme) {
        return QStringLiteral("The document's security scheme is not supported.");
    }
    return QStringLiteral("The document could not be opened.");
}

PdfDocument::OpenStatus statusOf(QPdfDocument::Error error, bool withPassword) {
    using Status = PdfDocument::OpenStatus;
    switch (error) {
        case QPdfDocument::Error::None:
            return Status::ok;
        case QPdfDocument::Error::IncorrectPassword:
            // The engine says the same for a missing and a wrong password.
            return withPassword ? Status::incorrectPassword : Status::passwordRequired;
        case QPdfDocument::Error::FileNotFound:
            return Status::notFound;
        case QPdfDocument::Error::InvalidFileFormat:
            return Status::invalid;
        default:
            return Status::error;
    }
}

// PDFium draws on a transparent bitmap; pages are paper, so lay the drawing onto white in place
// and call the result opaque.
void flattenOntoWhite(QImage& image) {
    const bool premultiplied = image.format() == QImage::Format_ARGB32_Premultiplied;
    if (!premultiplied && image.format() != QImage::Format_ARGB32) {
        image = image.convertToFormat(QImage::Format_ARGB32);
    }
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const uint alpha = qAlpha(pixel);
            if (alpha == 255) {
                continue;
            }
            if (alpha == 0) {
                line[x] = 0xFFFFFFFF;  // bare paper, most of a page
                continue;
            }
            const uint paper = 255 - alpha;
            const auto blend = [&](uint channel) {
                return premultiplied ? channel + paper
                                     : (channel * alpha + 255 * paper + 127) / 255;
            };
            line[x] = qRgb(blend(qRed(pixel)), blend(qGreen(pixel)), blend(qBlue(pixel)));
        }
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
}

}  // namespace

PdfDocument::OpenResult PdfDocument::open(const QString& filePath, const QString& password) {
    OpenResult result;
    const bool withPassword = !password.isEmpty();
    if (!FilePathCodec::isFile(filePath)) {
        result.status = OpenStatus::notFound;
        result.errorText = errorText(result.status, QPdfDocument::Error::FileNotFound, filePath);
        return result;
    }
    auto engine = std::make_unique<QPdfDocument>();
    if (withPassword) {
        engine->setPassword(password);
    }
    QPdfDocument::Error error = QPdfDocument::Error::None;
    if (FilePathCodec::hasEscapedBytes(filePath)) {
        // A name that is not UTF-8: the engine would re-encode the text, so hand it the file
        // opened on its own bytes. The file is the engine's child, alive as long as it reads.
        auto* file = new QFile(engine.get());
        if (!FilePathCodec::openForReading(*file, filePath)) {
            error = QPdfDocument::Error::FileNotFound;
        } else {
            engine->load(file);
            error = engine->status() == QPdfDocument::Status::Ready ? QPdfDocument::Error::None
                                                                    : engine->error();
            if (error == QPdfDocument::Error::None &&
                engine->status() != QPdfDocument::Status::Ready) {
                error = QPdfDocument::Error::Unknown;
            }
        }
    } else {
        error = engine->load(filePath);
    }
    result.status = statusOf(error, withPassword);
    // The engine blames a password for some damaged files that have no usable encryption at
    // all; asking the user for one would lead nowhere.
    if (result.status == OpenStatus::passwordRequired && !PdfPermissions::isFileEncrypted(filePath)) {
        result.status = OpenStatus::invalid;
    }
    if (result.status == OpenStatus::ok && engine->pageCount() <= 0) {
        result.status = OpenStatus::invalid;
    }
    if (result.status != OpenStatus::ok) {
        result.errorText = errorText(result.status, error, filePath);
        return result;
    }
    // Opened on a worker, the engine still belongs to the UI thread's event loop: a worker of
    // the pool has none to delete it later.
    if (QCoreApplication* app = QCoreApplication::instance();
        app && engine->thread() != app->thread()) {
        engine->moveToThread(app->thread());
    }
    std::shared_ptr<PdfDocument> document(new PdfDocument);
    document->m_filePath = filePath;
    document->m_pageCount = engine->pageCount();
    document->m_pageSizes.resize(document->m_pageCount);
    document->m_document = std::move(engine);
    document->m_capabilities.copyAllowed =
        PdfPermissions::copyAllowed(PdfPermissions::readFileFlags(filePath));
    document->m_capabilities.passwordProtected = withPassword;
    result.document = std::move(document);
    return result;
}

QCoro::Task<PdfDocument::OpenResult> PdfDocument::openAsync(QString filePath, QString password) {
    // Copies, not moves: g++ 12 mishandles coroutine parameters moved into a lambda capture.
    auto work = [filePath, password] { return open(filePath, password); };
    co_return co_await runOnWorker(std::move(work));
}

PdfDocument::~PdfDocument() {
    stopJobs();
    if (m_document) {
        std::lock_guard lock(m_mutex);
        m_document->close();
        // A QObject is deleted on its own thread; the last owner may be a worker.
        if (QThread::currentThread() != m_document->thread()) {
            m_document.release()->deleteLater();
        } else {
            m_document.reset();
        }
    }
    if (m_removeFileOnClose) {
        QFile::remove(m_filePath);
    }
}

QSizeF PdfDocument::pageSize(int pageIndex) const {
    if (pageIndex < 0 || pageIndex >= m_pageCount) {
        return {};
    }
    {
        std::lock_guard sizes(m_sizesMutex);
        if (m_pageSizes[pageIndex].isValid()) {
            return m_pageSizes[pageIndex];
        }
    }
    QSizeF size;
    {
        std::lock_guard lock(m_mutex);
        size = m_document->pagePointSize(pageIndex);
    }
    std::lock_guard sizes(m_sizesMutex);
    m_pageSizes[pageIndex] = size;
    return size;
}

QList<QSizeF> PdfDocument::pageSizes(int first, int count) const {
    first = std::max(first, 0);
    const int end = int(std::min<qint64>(qint64(first) + std::max(count, 0), m_pageCount));
    if (first >= end) {
        return {};
    }
    QList<QSizeF> sizes;
    {
        std::lock_guard sizesLock(m_sizesMutex);
        sizes = m_pageSizes.mid(first, end - first);
    }
    if (std::all_of(sizes.cbegin(), sizes.cend(), [](QSizeF size) { return size.isValid(); })) {
        return sizes;
    }
    {
        std::lock_guard lock(m_mutex);
        for (int i = 0; i < sizes.size(); ++i) {
            if (!sizes[i].isValid()) {
                sizes[i] = m_document->pagePointSize(first + i);
            }
        }
    }
    std::lock_guard sizesLock(m_sizesMutex);
    for (int i = 0; i < sizes.size(); ++i) {
        m_pageSizes[first + i] = sizes[i];
    }
    return sizes;
}

QList<QSizeF> PdfDocument::knownPageSizes() const {
    std::lock_guard sizes(m_sizesMutex);
    return m_pageSizes;
}

QImage PdfDocument::render(int pageIndex, QSize pixelSize) const {
    if (pageIndex < 0 || pageIndex >= m_pageCount || pixelSize.isEmpty()) {
        return {};
    }
    QPdfDocumentRenderOptions options;
    options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
    QImage image;
    {
        std::lock_guard lock(m_mutex);
        image = m_document->render(pageIndex, pixelSize, options);
    }
    if (!image.isNull()) {
        flattenOntoWhite(image);
    }
    return image;
}

QString PdfDocument::pageText(int pageIndex) const {
    if (pageIndex < 0 || pageIndex >= m_pageCount) {
        return {};
    }
    std::lock_guard lock(m_mutex);
    return m_document->getAllText(pageIndex).text();
}

QList<QRectF> PdfDocument::textBounds(int pageIndex, int start, int length) const {
    if (pageIndex < 0 || pageIndex >= m_pageCount || start < 0 || length <= 0) {
        return {};
    }
    QList<QPolygonF> polygons;
    {
        std::lock_guard lock(m_mutex);
        polygons = m_document->getSelectionAtIndex(pageIndex, start, length).bounds();
    }
    QList<QRectF> rects;
    rects.reserve(polygons.size());
    for (const QPolygonF& polygon : polygons) {
        rects.append(polygon.boundingRect());
    }
    return rects;
}

PdfDocument::TextLayout PdfDocument::textLayout(int pageIndex) const {
    if (pageIndex < 0 || pageIndex >= m_pageCount) {
        return {};
    }
    QList<QPolygonF> polygons;
    TextLayout layout;
    {
        std::lock_guard lock(m_mutex);
        const QPdfSelection all = m_document->getAllText(pageIndex);
        layout.text = all.text();
        polygons = all.bounds();
    }
    layout.runs.reserve(polygons.size());
    for (const QPolygonF& polygon : polygons) {
        layout.runs.append(polygon.boundingRect());
    }
    return layout;
}

std::optional<PagedDocument::CharacterHit> PdfDocument::characterAt(int pageIndex,
                                                                  QPointF point) const {
    if (pageIndex < 0 || pageIndex >= m_pageCount) {
        return std::nullopt;
    }
    // QtPdf has no hit test of its own in its API. A selection from the point to a point nearby
    // starts or ends at the character under it (the engine's hit test, 8 points of tolerance),
    // so the character is one of the selection's ends; the boxes of those ends decide which.
    constexpr double kTolerance = 8.0;
    const auto distanceSquared = [](const QRectF& box, QPointF p) {
        const double dx = std::max({box.left() - p.x(), 0.0, p.x() - box.right()});
        const double dy = std::max({box.top() - p.y(), 0.0, p.y() - box.bottom()});
        return dx * dx + dy * dy;
    };
    std::lock_guard lock(m_mutex);
    QList<int> candidates;
    for (const QPointF offset : {QPointF(6, 0), QPointF(-6, 0), QPointF(0, 24), QPointF(0, -24)}) {
        const QPdfSelection selection = m_document->getSelection(pageIndex, point, point + offset);
        const int start = selection.startIndex();
        const int end = selection.endIndex();
        if (start == end) {
            continue;  // nothing hit, or both points on one character
        }
        for (const int index : {start, end - 1, end}) {
            if (index >= 0 && !candidates.contains(index)) {
                candidates.append(index);
            }
        }
        break;
    }
    std::optional<CharacterHit> best;
    double bestDistance = kTolerance * kTolerance;
    for (const int index : candidates) {
        const QList<QPolygonF> bounds =
            m_document->getSelectionAtIndex(pageIndex, index, 1).bounds();
        if (bounds.isEmpty()) {
            continue;
        }
        const QRectF box = bounds.first().boundingRect();
        const double distance = distanceSquared(box, point);
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = CharacterHit{index, box};
            if (distance == 0.0) {
                break;
            }
        }
    }
    return best;
}
