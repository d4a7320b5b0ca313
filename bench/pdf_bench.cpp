// The PDF reader on a generated 1,000-page document of dense text, beside other programs doing
// the same work on the same file, in the same run (the two sides alternate; medians count):
//   first page:   the whole `Velmora FILE` process, from its start until page 1 is painted in
//                 the reader at the window's width (VELMORA_EXIT_AFTER_FIRST_PAGE=1 ends it
//                 there), vs the whole `mutool draw` process rendering page 1 at the same pixel
//                 width to a raw pixel file;
//   cold search:  from before the document is opened until a word's last match is reported
//                 (the background extraction runs alongside, as in the reader) vs
//                 `pdftotext file - | grep -ci word`, which opens the file too;
//   warm search:  a second word over the texts already extracted, in memory, until its last
//                 match is reported, vs grep's own work on the same texts: `grep -ci word` over
//                 them written to a file, less the same grep over an empty file (what starting
//                 a process costs), so that in-memory work stands beside in-memory work;
//   memory:       every page rendered at the default zoom through the render service with the
//                 100 MiB budget; peak RSS above the RSS before;
//   scrolling:    the viewer at the window's size scrolled by one screen per step through the
//                 document (the background text pass running, as in the reader): the time of a
//                 frame (the scroll and its synchronous paint) and the time until the page in
//                 view is painted from its exact image, rendered through the render service;
//   first match:  from the start of a search on a freshly opened document (no text extracted
//                 yet, the background pass running) until its first match is reported.
// Arguments pick sections (memory, first-page, search, scroll, first-match); none runs them all.
// Searches are timed from the start of the search proper: the 500 ms typing pause is a
// deliberate wait, not work, and is set to 0 here.
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
constexpr int kDefaultZoomWidth = kWindowWidth - 2 * 8;  // fit width inside the page spacing
constexpr const char* kColdWord = "velmora";
constexpr const char* kWarmWord = "lantern";

void bench(const char* name, double value, const char* unit, double target) {
    std::printf("BENCH name=%s value=%.3f unit=%s target=%g\n", name, value, unit, target);
    std::fflush(stdout);
}

// A wait that timed out would time the wrong thing: the run stops instead.
template <typename Predicate>
void waitFor(Predicate done, int timeoutMs, const char* what) {
    if (!QTest::qWaitFor(done, timeoutMs)) {
        std::fprintf(stderr, "timed out waiting for %s\n", what);
        std::exit(1);
    }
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

struct ProcessRun {
    double ms = 0;
    QByteArray output;
    bool ok = false;
};

// One whole process, from its start until it exits; its standard output is kept.
ProcessRun runProcess(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment =
                          QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    const bool finished = process.waitForFinished(120000);
    ProcessRun run;
    run.ms = timer.nsecsElapsed() / 1e6;
    run.output = process.readAllStandardOutput();
    run.ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return run;
}

// "first page painted <ms> ms after start at <w>x<h> px": the page's pixel width, 0 if absent.
int paintedWidth(const QByteArray& output) {
    const qsizetype at = output.indexOf(" at ");
    const qsizetype x = at < 0 ? -1 : output.indexOf('x', at);
    return x < 0 ? 0 : output.mid(at + 4, x - at - 4).toInt();
}

// The whole program opened on the document, until page 1 is painted in the reader, beside
// mutool rendering page 1 at the width the reader painted it. Each Velmora run gets a fresh
// data folder (a first start: no saved page to reopen) and an empty documents folder.
void firstPage(const QString& path, const QString& folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELMORA_EXIT_AFTER_FIRST_PAGE"), QStringLiteral("1"));
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    std::vector<double> ours;
    std::vector<double> reference;
    int width = 0;
    for (int run = 0; run < 7; ++run) {
        QTemporaryDir data;
        QTemporaryDir documents;
        const ProcessRun velmora =
            runProcess(QStringLiteral(VELMORA_EXECUTABLE),
                       {QStringLiteral("--data-dir"), data.path(), QStringLiteral("--documents-dir"),
                        documents.path(), path},
                       environment);
        width = paintedWidth(velmora.output);
        if (!velmora.ok || width <= 0) {
            std::fprintf(stderr, "Velmora did not report page 1 painted: %s\n",
                         velmora.output.constData());
            std::exit(1);
        }
        ours.push_back(velmora.ms);
        const ProcessRun mutool = runProcess(
            QStringLiteral("mutool"),
            {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-w"),
             QString::number(width), QStringLiteral("-c"), QStringLiteral("rgb"),
             QStringLiteral("-o"), folder + QStringLiteral("/page1.pam"), path,
             QStringLiteral("1")});
        if (!mutool.ok) {
            std::fprintf(stderr, "mutool draw failed\n");
            std::exit(1);
        }
        reference.push_back(mutool.ms);
    }
    std::printf("first page at %d px: Velmora process %.1f ms, mutool draw %.1f ms\n", width,
                median(ours), median(reference));
    bench("pdf_first_page_process_vs_mutool", median(ours) / median(reference), "ratio", 4.0);
    std::printf("BENCH name=pdf_first_page_process_ms value=%.3f unit=ms\n", median(ours));
    std::fflush(stdout);
}

// Searches `word` and waits until the last match is reported; the time from the search's
// start. `matches` gets the count.
double searchMs(PdfTextSearcher& searcher, const QString& word, qsizetype& matches) {
    QEventLoop loop;
    const auto connection = QObject::connect(&searcher, &PdfTextSearcher::changed, &loop, [&] {
        if (!searcher.isRunning()) {
            loop.quit();
        }
    });
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);  // never hang the run
    QElapsedTimer timer;
    timer.start();
    searcher.startSearch(word);
    if (searcher.isRunning()) {
        loop.exec();
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    QObject::disconnect(connection);
    matches = searcher.matches().size();
    return ms;
}

// The cold search opens the document inside its time, as the reference opens it too. The warm
// search runs over the texts the cold one left in memory; grep's in-memory share is its run over
// the same texts less its run over an empty file.
void searches(const QString& path, const QString& folder) {
    std::vector<double> cold;
    std::vector<double> warm;
    std::vector<double> coldReference;
    std::vector<double> grepText;
    std::vector<double> grepEmpty;
    qsizetype coldMatches = 0;
    qsizetype warmMatches = 0;
    QByteArray grepCount;
    const QString textFile = folder + QStringLiteral("/texts.txt");
    const QString emptyFile = folder + QStringLiteral("/empty.txt");
    QFile(emptyFile).open(QIODevice::WriteOnly);
    const QStringList grepArguments = {QStringLiteral("-ci"), QString::fromLatin1(kWarmWord)};
    for (int run = 0; run < 5; ++run) {
        {
            QElapsedTimer timer;
            timer.start();
            const auto document = PdfDocument::open(path).document;
            auto texts = std::make_shared<PdfTextStore>(document);
            PdfTextSearcher searcher(document, texts);
            searcher.setDebounceInterval(0);
            texts->prefetchAll();  // the reader starts it on open
            searchMs(searcher, kColdWord, coldMatches);
            cold.push_back(timer.nsecsElapsed() / 1e6);
            waitFor([&] { return texts->isPrefetchDone(); }, 600000, "the page texts");
            if (run == 0) {
                QFile file(textFile);
                file.open(QIODevice::WriteOnly);
                for (int page = 0; page < document->pageCount(); ++page) {
                    file.write(texts->text(page).toUtf8());
                }
            }
            warm.push_back(searchMs(searcher, kWarmWord, warmMatches));
        }
        coldReference.push_back(
            runMs(QStringLiteral("pdftotext '%1' - | grep -ci %2").arg(path, kColdWord)));
        const ProcessRun overText =
            runProcess(QStringLiteral("grep"), grepArguments + QStringList{textFile});
        grepCount = overText.output.trimmed();
        grepText.push_back(overText.ms);
        grepEmpty.push_back(
            runProcess(QStringLiteral("grep"), grepArguments + QStringList{emptyFile}).ms);
    }
    const double grepWork = std::max(median(grepText) - median(grepEmpty), 0.001);
    std::printf("cold search: ours %.0f ms (%lld matches), pdftotext | grep %.0f ms\n",
                median(cold), static_cast<long long>(coldMatches), median(coldReference));
    std::printf("warm search: ours %.2f ms (%lld matches), grep -ci over the texts %.2f ms (%s "
                "lines) less %.2f ms over an empty file\n",
                median(warm), static_cast<long long>(warmMatches), median(grepText),
                grepCount.constData(), median(grepEmpty));
    bench("pdf_cold_search_ratio", median(cold) / median(coldReference), "ratio", 3.0);
    bench("pdf_warm_search_vs_grep", median(warm) / grepWork, "ratio", 2.0);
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
            waitFor(
                [&] {
                    return service.cached(page, widthFitted(*document, page, kDefaultZoomWidth))
                        .has_value();
                },
                60000, "a page render");
        }
        std::printf("memory: cache %.1f MiB at the end\n", service.cachedBytes() / 1048576.0);
    }
    const double peak = statusMiB("VmHWM:");
    std::printf("memory: baseline %.1f MiB, peak %.1f MiB\n", baseline, peak);
    bench("pdf_render_peak_rss_mib", peak - baseline, "MiB",
          PdfRenderService::kDefaultBudgetBytes / 1048576.0 + kEngineAllowanceMiB);
}

// One screen per step from the top, with the background text pass running as in the reader.
void scrolling(const QString& path) {
    constexpr int kSteps = 150;
    constexpr int kViewHeight = 900;
    const auto document = PdfDocument::open(path).document;
    auto service = std::make_shared<PdfRenderService>(document);
    auto texts = std::make_shared<PdfTextStore>(document);
    PdfViewer viewer;
    viewer.resize(kWindowWidth, kViewHeight);
    viewer.setDocument(document, service, 1);
    viewer.show();
    waitFor([&] { return viewer.isReady(); }, 10000, "the viewer");
    texts->prefetchAll();
    const auto exactShown = [&] {
        const int page = viewer.currentPageNumber().value_or(1) - 1;
        return service->cached(page, viewer.renderPixelSize(page)).has_value();
    };
    waitFor(exactShown, 60000, "the first page");
    std::vector<double> frames;
    std::vector<double> sharp;
    for (int step = 0; step < kSteps; ++step) {
        QElapsedTimer timer;
        timer.start();
        viewer.scrollBy({0.0, double(viewer.viewport()->height())});
        viewer.viewport()->repaint();
        frames.push_back(timer.nsecsElapsed() / 1e6);
        waitFor(exactShown, 60000, "the page in view");
        viewer.viewport()->repaint();
        sharp.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("scrolling: frame %.3f ms, page in view exact after %.2f ms (medians of %d "
                "steps)\n",
                median(frames), median(sharp), kSteps);
    std::printf("BENCH name=pdf_scroll_frame_ms value=%.3f unit=ms\n", median(frames));
    std::printf("BENCH name=pdf_scroll_exact_page_ms value=%.3f unit=ms\n", median(sharp));
    std::fflush(stdout);
}

// A search on a document just opened, until its first match is reported.
void firstMatch(const QString& path) {
    std::vector<double> first;
    for (int run = 0; run < 5; ++run) {
        const auto document = PdfDocument::open(path).document;
        auto texts = std::make_shared<PdfTextStore>(document);
        PdfTextSearcher searcher(document, texts);
        searcher.setDebounceInterval(0);
        texts->prefetchAll();
        QEventLoop loop;
        QObject::connect(&searcher, &PdfTextSearcher::currentMatchChanged, &loop,
                         &QEventLoop::quit);
        QTimer::singleShot(600000, &loop, &QEventLoop::quit);
        QElapsedTimer timer;
        timer.start();
        searcher.startSearch(QString::fromLatin1(kWarmWord));
        loop.exec();
        first.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("first match: %.2f ms\n", median(first));
    std::printf("BENCH name=pdf_search_first_match_ms value=%.3f unit=ms\n", median(first));
    std::fflush(stdout);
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
                          {QStringLiteral("-c"),
                           QStringLiteral("command -v pdftotext >/dev/null && command -v mutool "
                                          ">/dev/null")}) != 0) {
        std::fprintf(stderr, "pdftotext (poppler-utils) and mutool (mupdf-tools) are needed\n");
        return 1;
    }
    QStringList sections = app.arguments().mid(1);
    const auto wanted = [&sections](const char* name) {
        return sections.isEmpty() || sections.contains(QLatin1String(name));
    };
    if (wanted("memory")) {
        memory(path);  // first, before the searches' texts raise the baseline
    }
    if (wanted("first-page")) {
        firstPage(path, folder.path());
    }
    if (wanted("search")) {
        searches(path, folder.path());
    }
    if (wanted("scroll")) {
        scrolling(path);
    }
    if (wanted("first-match")) {
        firstMatch(path);
    }
    return 0;
}
