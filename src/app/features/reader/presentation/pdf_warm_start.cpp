#include "features/reader/presentation/pdf_warm_start.h"

#include <QCoreApplication>

#include "features/reader/pdf/engine/pdf_document.h"
#include "features/reader/pdf/engine/pdf_render_service.h"
#include "features/reader/pdf/viewer/pdf_viewer.h"

namespace {

std::optional<QString> preparedPath;
std::optional<PdfWarmStart::Prepared> prepared;
// Bumped by every begin, take and clear: an open still on its worker then finds itself stale.
quint64 generation = 0;
bool opening = false;

QCoro::Task<> prepare(QString filePath, QSize viewSize, quint64 attempt) {
    PdfDocument::OpenResult opened = co_await PdfDocument::openAsync(filePath);
    if (attempt != generation) {
        co_return;
    }
    opening = false;
    if (opened.status != PdfDocument::OpenStatus::ok) {
        co_return;  // the reader reports a failure, or asks for the password
    }
    auto service = std::make_shared<PdfRenderService>(opened.document);
    // The size comes from a viewer laid out as the reader's will be; one without a render
    // service asks for nothing.
    PdfViewer sizing;
    sizing.setAttribute(Qt::WA_DontShowOnScreen);
    sizing.resize(viewSize);
    sizing.setDocument(opened.document, nullptr);
    service->request(0, sizing.renderPixelSize(0), PdfRenderService::Priority::visible);
    sizing.clear();
    preparedPath = filePath;
    prepared = PdfWarmStart::Prepared{std::move(opened.document), std::move(service)};
}

}  // namespace

void PdfWarmStart::begin(const QString& filePath, QSize viewSize) {
    clear();
    if (viewSize.isEmpty()) {
        return;
    }
    // Not taken (the start went elsewhere): the service's thread ends with the event loop, not
    // among the static destructors.
    static const bool clearedOnQuit =
        static_cast<bool>(QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, &PdfWarmStart::clear));
    Q_UNUSED(clearedOnQuit);
    opening = true;
    QCoro::connect(prepare(filePath, viewSize, generation), qApp, [] {});
}

std::optional<PdfWarmStart::Prepared> PdfWarmStart::take(const QString& filePath) {
    if (!prepared || preparedPath != filePath) {
        // An open still running is not waited for: the reader opens the file itself.
        ++generation;
        opening = false;
        return std::nullopt;
    }
    std::optional<Prepared> taken = std::exchange(prepared, std::nullopt);
    preparedPath.reset();
    return taken;
}

bool PdfWarmStart::isOpening() {
    return opening;
}

void PdfWarmStart::clear() {
    ++generation;
    opening = false;
    prepared.reset();
    preparedPath.reset();
}
