// The library content index on a generated library of 1,000 documents (about 20,000 pages:
// PDFs, Word documents, workbooks; bench/make_content_library.py, cached in /tmp): the whole
// first indexing by contentindex-tool beside pdftotext, unzip and xlsx2csv reading the same
// files, the index's peak memory, the median of 50 searches of one to three words, and the
// index's size beside the size of the text it holds.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "contentindex/content_query.h"
#include "contentindex/content_store.h"

extern char** environ;

namespace {

struct Run {
    double seconds = 0;
    double peakMiB = 0;
    int status = -1;
};

// One whole process, its wall time and peak memory.
Run run(const QStringList& command) {
    std::vector<QByteArray> args;
    for (const QString& a : command) args.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    Run result;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return result;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    result.seconds = double(timer.nsecsElapsed()) / 1e9;
    result.peakMiB = double(usage.ru_maxrss) / 1024.0;
    result.status = status;
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString library = qEnvironmentVariable("VELMORA_CONTENT_LIBRARY", QStringLiteral("/tmp/velmora-content-library"));
    if (!QFile::exists(library + QStringLiteral("/words.txt"))) {
        const Run made = run({QStringLiteral("python3"), QStringLiteral(VELMORA_SOURCE_DIR "/bench/make_content_library.py"), library});
        if (made.status != 0) {
            std::fprintf(stderr, "could not generate the library in %s\n", qPrintable(library));
            return 1;
        }
    }
    const QString db = QDir::temp().filePath(QStringLiteral("velmora-content-bench.sqlite"));
    contentindex::ContentStore::removeFiles(db);

    const Run index = run({QStringLiteral(CONTENTINDEX_TOOL), QStringLiteral("build"), db, library});
    if (index.status != 0) {
        std::fprintf(stderr, "indexing failed\n");
        return 1;
    }
    const QString script = QStringLiteral(
        "cd '%1' && for f in *.pdf; do pdftotext -q \"$f\" -; done >/dev/null && "
        "for f in *.docx; do unzip -p \"$f\" word/document.xml; done >/dev/null && "
        "for f in *.xlsx; do xlsx2csv \"$f\"; done >/dev/null").arg(library);
    const Run reference = run({QStringLiteral("bash"), QStringLiteral("-c"), script});

    auto store = contentindex::ContentStore::openExisting(db);
    if (!store) return 1;
    QFile wordsFile(library + QStringLiteral("/words.txt"));
    wordsFile.open(QIODevice::ReadOnly);
    const QStringList words = QString::fromUtf8(wordsFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QRandomGenerator random(7);
    std::vector<double> times;
    for (int i = 0; i < 50; ++i) {
        QStringList query;
        const int count = 1 + i % 3;
        for (int w = 0; w < count; ++w) query.append(words.at(random.bounded(int(words.size()))));
        const QStringList terms = contentindex::termExpressions(contentindex::parseQuery(query.join(u' '), true));
        QElapsedTimer timer;
        timer.start();
        store->search(terms, 50);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    const double median = (times[24] + times[25]) / 2;
    const double textBytes = double(store->textChars());
    const double indexBytes = double(contentindex::ContentStore::sizeOnDisk(db));

    std::printf("# index %.2f s, reference %.2f s, %d documents, %.1f MB of text, index %.1f MB\n", index.seconds,
                reference.seconds, store->documentCount(), textBytes / 1e6, indexBytes / 1e6);
    std::printf("BENCH name=library_index_vs_pdftotext value=%.3f unit=ratio target=1.5\n", index.seconds / reference.seconds);
    std::printf("BENCH name=library_query_ms value=%.2f unit=ms target=30\n", median);
    std::printf("BENCH name=library_index_peak_rss_mib value=%.1f unit=MiB target=300\n", index.peakMiB);
    std::printf("BENCH name=library_index_size_ratio value=%.3f unit=ratio target=1\n", indexBytes / textBytes);
    contentindex::ContentStore::removeFiles(db);
    return 0;
}
