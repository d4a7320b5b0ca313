// The document scan beside find(1) over the same generated tree, in one run, and the list rules
// (sort, filter, search) over 100,000 records.
//
// Tree: 100,000 files in 5,000 folders under three search folders (Documents, Downloads,
// support), a tenth of the files documents, plus a few hidden folders that both sides skip.
// Both sides run warm (after one untimed pass) and the median of several passes is compared.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "core/utils/document_list_utils.h"
#include "features/documents/data/services/document_scanner_service.h"
#include "features/documents/data/services/document_tree_walker.h"

#include <qcoro/qcorotask.h>

namespace {

constexpr int kFolders = 5000;
constexpr int kFilesPerFolder = 20;     // 100,000 files
constexpr int kDocumentsPerFolder = 2;  // a tenth
constexpr int kPasses = 7;
constexpr int kRecords = 100'000;

const std::array<const char*, 8> kDocumentExtensions = {"pdf", "docx", "xlsx", "csv",
                                                        "PDF", "doc",  "xls",  "Docx"};
const std::array<const char*, 8> kOtherExtensions = {"txt", "jpg",  "png",  "mp3",
                                                     "zip", "html", "json", "pdf.part"};

bool writeSmallFile(const QByteArray& path, int size, qint64 modifiedSeconds) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const QByteArray bytes(size, 'x');
    const bool ok = ::write(fd, bytes.constData(), bytes.size()) == bytes.size();
    const struct timespec times[2] = {{static_cast<time_t>(modifiedSeconds), 0},
                                      {static_cast<time_t>(modifiedSeconds), 0}};
    ::futimens(fd, times);
    ::close(fd);
    return ok;
}

// A random tree per search folder (each folder under a random earlier one of its root); each
// folder holds kFilesPerFolder files.
QStringList generateTree(const QString& base) {
    const QStringList roots = {base + "/Documents", base + "/Downloads", base + "/Support"};
    QRandomGenerator random(42);
    QStringList folders;
    for (int i = 0; i < kFolders; ++i) {
        const QString& root = roots[i % roots.size()];
        QString folder;
        if (i < 30) {
            folder = root + QStringLiteral("/top%1").arg(i);
        } else {
            const int parent = i % 3 + 3 * static_cast<int>(random.bounded(i / 3));
            folder = folders[parent] + QStringLiteral("/f%1").arg(i);
        }
        if (i % 500 == 7) {
            folder = root + QStringLiteral("/.cache%1").arg(i);  // hidden: skipped by both
        }
        folders.append(folder);
        QDir().mkpath(folder);
        for (int f = 0; f < kFilesPerFolder; ++f) {
            const bool document = f < kDocumentsPerFolder;
            const char* extension =
                document ? kDocumentExtensions[(i + f) % 8] : kOtherExtensions[(i * 7 + f) % 8];
            const QString path =
                folder + QStringLiteral("/file %1-%2.%3").arg(i).arg(f).arg(extension);
            writeSmallFile(QFile::encodeName(path), static_cast<int>(random.bounded(64)),
                           1'500'000'000 + random.bounded(200'000'000));
        }
    }
    return roots;
}

double medianMs(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

template <typename Work>
double timeMs(Work work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

int runFind(const QStringList& roots, bool countLines, qsizetype* lines) {
    QStringList arguments = roots;
    arguments << "("
              << "-type"
              << "d"
              << "-name"
              << ".*"
              << "-prune"
              << ")"
              << "-o"
              << "-type"
              << "f"
              << "(";
    const char* patterns[] = {"*.pdf", "*.doc", "*.docx", "*.xls", "*.xlsx", "*.csv"};
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            arguments << "-o";
        }
        arguments << "-iname" << patterns[i];
    }
    arguments << ")"
              << "-printf"
              << "%s %T@ %p\\n";
    QProcess find;
    if (!countLines) {
        find.setStandardOutputFile(QProcess::nullDevice());
    }
    find.start(QStringLiteral("find"), arguments);
    find.waitForFinished(-1);
    if (lines) {
        *lines = find.readAllStandardOutput().count('\n');
    }
    return find.exitCode();
}

void report(const char* name, double value, const char* unit, double target) {
    std::printf("BENCH name=%s value=%.3f unit=%s target=%g\n", name, value, unit, target);
    std::fflush(stdout);
}

QList<DocumentEntity> generateRecords() {
    static const char* words[] = {"Report",   "invoice", "Budget",    "notes",
                                  "Contract", "résumé",  "Quarterly", "draft",
                                  "FINAL",    "scan",    "Übersicht", "minutes"};
    QRandomGenerator random(7);
    QList<DocumentEntity> records;
    records.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        const QString name = QStringLiteral("%1 %2 %3.%4")
                                 .arg(QLatin1String(words[random.bounded(12)]))
                                 .arg(QLatin1String(words[random.bounded(12)]))
                                 .arg(random.bounded(100000))
                                 .arg(QLatin1String(kDocumentExtensions[random.bounded(8)]));
        const QString path = QStringLiteral("/home/user/Documents/sub%1/").arg(i % 500) + name;
        records.append(DocumentModel::fromFile(
            path, name, random.bounded(50'000'000),
            QDateTime::fromMSecsSinceEpoch(
                1'500'000'000'000LL + random.bounded(200'000'000) * 1000LL, Qt::UTC)));
    }
    return records;
}

// Median time to produce a list; freeing it (the previous list, in the app) is not counted.
template <typename Work>
double medianOf(Work work) {
    std::vector<double> samples;
    for (int pass = 0; pass < kPasses; ++pass) {
        QElapsedTimer timer;
        timer.start();
        const OrderedDocuments result = work();
        samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return medianMs(samples);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    std::printf("# generating %d files in %d folders under %s\n", kFolders * kFilesPerFolder,
                kFolders, qPrintable(dir.path()));
    std::fflush(stdout);
    const QStringList roots = generateTree(dir.path());

    DocumentScannerService scanner;
    qsizetype findCount = 0;
    runFind(roots, true, &findCount);  // warms the cache and checks the two agree
    const qsizetype scanCount = QCoro::waitFor(scanner.scanDirectories(roots)).size();
    std::printf("# documents: scan %lld, find %lld\n", static_cast<long long>(scanCount),
                static_cast<long long>(findCount));
    if (scanCount != findCount) {
        std::fprintf(stderr, "scan and find disagree\n");
        return 1;
    }

    std::vector<double> scanMs;
    std::vector<double> findMs;
    std::vector<double> walkMs;
    for (int pass = 0; pass < kPasses; ++pass) {
        findMs.push_back(timeMs([&] { runFind(roots, false, nullptr); }));
        scanMs.push_back(timeMs([&] { QCoro::waitFor(scanner.scanDirectories(roots)); }));
        walkMs.push_back(timeMs([&] { DocumentTreeWalker::scan(roots); }));
    }
    std::printf("# median ms: scan on the worker %.1f, walk on this thread %.1f, find %.1f\n",
                medianMs(scanMs), medianMs(walkMs), medianMs(findMs));
    report("document_scan_vs_find", medianMs(scanMs) / medianMs(findMs), "ratio", 1.5);

    const QList<DocumentEntity> records = generateRecords();
    double slowestSort = 0;
    for (SortType sortType : kAllSortTypes) {
        const double ms =
            medianOf([&] { return DocumentListUtils::sortDocuments(records, sortType); });
        std::printf("# sort %s: %.2f ms\n", qPrintable(sortTypeName(sortType)), ms);
        slowestSort = std::max(slowestSort, ms);
    }
    report("sort_100k", slowestSort, "ms", 16);
    report("filter_100k",
           medianOf([&] { return DocumentListUtils::filterByType(records, DocumentType::pdf); }),
           "ms", 16);
    report("search_100k", medianOf([&] {
               return DocumentListUtils::searchDocuments(records, QStringLiteral("port 12"));
           }),
           "ms", 16);
    // What the all-documents list does on a keystroke: its sorted list is kept, so it filters
    // and searches that.
    const OrderedDocuments byName = DocumentListUtils::sortDocuments(records, SortType::nameAsc);
    std::printf("# all-documents keystroke (pdf, \"report 1\", sorted list kept): %.2f ms\n",
                medianOf([&] {
                    return DocumentListUtils::searchDocuments(
                        DocumentListUtils::filterByType(byName, DocumentType::pdf),
                        QStringLiteral("report 1"));
                }));
    std::printf("# one-pass compose (pdf, \"report 1\", by name): %.2f ms\n", medianOf([&] {
                    return DocumentListUtils::compose(records, SortType::nameAsc, DocumentType::pdf,
                                                      QStringLiteral("report 1"));
                }));
    return 0;
}
