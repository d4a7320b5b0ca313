// The PDF engine on a generated 1,000-page document of dense text, beside poppler's tools on
// the same file:
//   first page:   open + render page 1 at the window's width (665 px, device pixel ratio 1)
//                 vs `pdftoppm -f 1 -l 1 -r 96`; and the same through the viewer (layout, render
//                 service) until page 1's image is ready;
//   cold search:  a word until its last match is reported, straight after opening (the
//                 background extraction runs alongside) vs `pdftotext file - | grep -ci word`;
//   warm search:  a second word after the background extraction finished, vs the same pipeline;
//   memory:       every page rendered at the default zoom through the render service with the
//                 100 MiB budget; peak RSS above the RSS before.
// Searches are timed from the start of the search proper: the 500 ms typing pause is a
// deliberate wait, not work, and is set to 0 here. Medians of several runs.
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "features/reader/pdf/engine/pdf_document.h"
#include "features/reader/pdf/engine/pdf_render_service.h"
#include "features/reader/pdf/engine/pdf_text_searcher.h"
#include "features/reader/pdf/engine/pdf_text_store.h"
#include "features/reader/pdf/viewer/pdf_viewer.h"

namespace {

constexpr int kPages = 1000;
constexpr int kLinesPerPage = 70;
constexpr int kWindowWidth = 665;
constexpr int kWindowHeight = 850;
constexpr int kDefaultZoomWidth = kWindowWidth - 2 * 8;  // fit width inside the page spacing
constexpr const char* kColdWord = "velmora";
constexpr const char* kWarmWord = "lantern";

void bench(const char* name, double value, const char* unit, double target) {
    std::printf("BENCH name=%s value=%.3f unit=%s target=%g\n", name, value, unit, target);
    std::fflush(stdout);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Dense text: 70 lines of about 115 characters a page; each search word on about one line in
// ten, in mixed case.
bool generate(const QString& path) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    if (!painter.isActive()) {
        return false;
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    painter.setFont(font);
    const QStringList words = {"lorem", "ipsum",  "dolor", "sit",   "amet",   "reader",
                               "paper", "margin", "index", "quick", "brown",  "fox",
                               "jumps", "over",   "lazy",  "dog",   "column", "chapter"};
    QRandomGenerator random(7);
    for (int page = 0; page < kPages; ++page) {
        if (page > 0) {
            writer.newPage();
        }
        for (int line = 0; line < kLinesPerPage; ++line) {
            QString text;
            while (text.size() < 110) {
                text += words[random.bounded(words.size())] + ' ';
            }
            if (line % 10 == 3) {
                text += QStringLiteral("Velmora ");
            }
            if (line % 10 == 6) {
                text += QStringLiteral("LANTERN ");
            }
            painter.drawText(30, 30 + line * 11, text);
        }
    }
    return painter.end();
}

double runMs(const QString& command) {
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    process.waitForFinished(-1);
    return timer.nsecsElapsed() / 1e6;
}

double timeMs(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// VmRSS or VmHWM of this process in MiB.
double statusMiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field)) {
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return 0;
}

void resetPeakRss() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) {
        clear.write("5");
    }
}

QSize widthFitted(const PdfDocument& document, int page, int width) {
    const QSizeF points = document.pageSize(page);
    return QSize(width, qRound(width * points.height() / points.width()));
}

// The reader's way: a viewer of the window's size lays the document out and asks its render
// service for the visible pages; timed until page 1's image is in the cache (the paint that
// follows copies it). Not shown, so no window-system work is timed.
double viewerFirstPageMs(const QString& path) {
    QElapsedTimer timer;
    timer.start();
    const auto document = PdfDocument::open(path).document;
    const auto service = std::make_shared<PdfRenderService>(document);
    PdfViewer viewer;
    viewer.resize(kWindowWidth, kWindowHeight);
    QEventLoop loop;
    QObject::connect(service.get(), &PdfRenderService::pageRendered, &loop,
                     [&loop](int page, QSize) {
                         if (page == 0) {
                             loop.quit();
                         }
                     });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);  // never hang the run
    viewer.setDocument(document, service);
    loop.exec();
    const double ms = timer.nsecsElapsed() / 1e6;
    // Let the background pass over the page sizes finish before the next run.
    QTest::qWaitFor([&] { return viewer.pageSizesKnown(); }, 60000);
    return ms;
}

void firstPage(const QString& path, const QString& folder) {
    std::vector<double> ours;
    std::vector<double> withLayout;
    std::vector<double> reference;
    for (int run = 0; run < 7; ++run) {
        ours.push_back(timeMs([&] {
            const auto document = PdfDocument::open(path).document;
            document->render(0, widthFitted(*document, 0, kWindowWidth));
        }));
        withLayout.push_back(viewerFirstPageMs(path));
        reference.push_back(
            runMs(QStringLiteral("pdftoppm -f 1 -l 1 -r 96 '%1' '%2/page'").arg(path, folder)));
    }
    std::printf("first page: ours %.1f ms (through the viewer %.1f ms), pdftoppm %.1f ms\n",
                median(ours), median(withLayout), median(reference));
    bench("pdf_first_page_ratio", median(ours) / median(reference), "ratio", 0.5);
    bench("pdf_first_page_with_layout_ratio", median(withLayout) / median(reference), "ratio", 0.5);
}

// Searches `word` and waits until the last match is reported; the time from the search's
// start. `matches` gets the count.
double searchMs(PdfTextSearcher& searcher, const QString& word, qsizetype& matches) {
    QElapsedTimer timer;
    timer.start();
    searcher.startSearch(word);
    QTest::qWaitFor([&] { return !searcher.isRunning(); }, 600000);
    matches = searcher.matches().size();
    return timer.nsecsElapsed() / 1e6;
}

// Ours and poppler's alternate, so that both see the same load on a shared machine.
void searches(const QString& path) {
    std::vector<double> cold;
    std::vector<double> warm;
    std::vector<double> coldReference;
    std::vector<double> warmReference;
    qsizetype coldMatches = 0;
    qsizetype warmMatches = 0;
    for (int run = 0; run < 3; ++run) {
        {
            const auto document = PdfDocument::open(path).document;
            auto texts = std::make_shared<PdfTextStore>(document);
            PdfTextSearcher searcher(document, texts);
            searcher.setDebounceInterval(0);
            texts->prefetchAll();  // the reader starts it on open
            cold.push_back(searchMs(searcher, kColdWord, coldMatches));
            QTest::qWaitFor([&] { return texts->isPrefetchDone(); }, 600000);
            warm.push_back(searchMs(searcher, kWarmWord, warmMatches));
        }
        coldReference.push_back(
            runMs(QStringLiteral("pdftotext '%1' - | grep -ci %2").arg(path, kColdWord)));
        warmReference.push_back(
            runMs(QStringLiteral("pdftotext '%1' - | grep -ci %2").arg(path, kWarmWord)));
    }
    std::printf("cold search: ours %.0f ms (%lld matches), pdftotext | grep %.0f ms\n",
                median(cold), static_cast<long long>(coldMatches), median(coldReference));
    std::printf("warm search: ours %.1f ms (%lld matches), pdftotext | grep %.0f ms\n",
                median(warm), static_cast<long long>(warmMatches), median(warmReference));
    bench("pdf_cold_search_ratio", median(cold) / median(coldReference), "ratio", 3.0);
    bench("pdf_warm_search_ratio", median(warm) / median(warmReference), "ratio", 0.2);
}

void memory(const QString& path) {
    // Beyond the image cache: PDFium's own memory (parsed page objects, fonts and glyph cache
    // for 1,000 pages; measured at 11 MiB when every page is rendered and nothing is kept) and
    // up to two page images outside the cache (one rendering, one on its way to the UI thread,
    // 2.3 MiB each at this width).
    constexpr double kEngineAllowanceMiB = 16;
    const auto document = PdfDocument::open(path).document;
    QCoreApplication::processEvents();
    resetPeakRss();
    const double baseline = statusMiB("VmRSS:");
    {
        PdfRenderService service(document, PdfRenderService::kDefaultBudgetBytes);
        int delivered = -1;
        QObject::connect(&service, &PdfRenderService::pageRendered,
                         [&](int page, QSize) { delivered = page; });
        // Scrolling down: each page visible in turn, the next two prefetched.
        for (int page = 0; page < document->pageCount(); ++page) {
            service.request(page, widthFitted(*document, page, kDefaultZoomWidth),
                            PdfRenderService::Priority::visible);
            for (int ahead = 1; ahead <= 2 && page + ahead < document->pageCount(); ++ahead) {
                service.request(page + ahead,
                                widthFitted(*document, page + ahead, kDefaultZoomWidth),
                                PdfRenderService::Priority::prefetch);
            }
            QTest::qWaitFor(
                [&] {
                    return service.cached(page, widthFitted(*document, page, kDefaultZoomWidth))
                        .has_value();
                },
                60000);
        }
        std::printf("memory: cache %.1f MiB at the end\n", service.cachedBytes() / 1048576.0);
    }
    const double peak = statusMiB("VmHWM:");
    std::printf("memory: baseline %.1f MiB, peak %.1f MiB\n", baseline, peak);
    bench("pdf_render_peak_rss_mib", peak - baseline, "MiB",
          PdfRenderService::kDefaultBudgetBytes / 1048576.0 + kEngineAllowanceMiB);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("dense.pdf"));
    if (!generate(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return 1;
    }
    if (QProcess::execute(QStringLiteral("/bin/sh"),
                          {QStringLiteral("-c"), QStringLiteral("command -v pdftotext "
                                                                ">/dev/null")}) != 0) {
        std::fprintf(stderr, "pdftotext and pdftoppm (poppler-utils) are needed\n");
        return 1;
    }
    memory(path);  // first, before the searches' texts raise the baseline
    firstPage(path, folder.path());
    searches(path);
    return 0;
}
