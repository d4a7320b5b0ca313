// contentindex-tool: the content index from the command line, for benchmarks and checks.
//   contentindex-tool build DB FILE-OR-FOLDER...   index (incrementally) the files given
//   contentindex-tool query DB [-n COUNT] WORDS...  print the matching documents
//   contentindex-tool stats DB                      documents, text and index size
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

#include "contentindex/content_indexer.h"
#include "contentindex/content_query.h"
#include "contentindex/content_store.h"

using namespace contentindex;

namespace {

int usage() {
    std::fprintf(stderr, "usage: contentindex-tool build DB FILE-OR-FOLDER...\n"
                         "       contentindex-tool query DB [-n COUNT] WORDS...\n"
                         "       contentindex-tool stats DB\n");
    return 2;
}

int build(const QString& db, const QStringList& inputs) {
    QList<FileEntry> files;
    for (const QString& input : inputs) {
        if (QFileInfo(input).isDir()) {
            QDirIterator it(input, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                if (formatOf(path) != Format::none) files.append(statFile(QFileInfo(path).absoluteFilePath()));
            }
        } else {
            files.append(statFile(QFileInfo(input).absoluteFilePath()));
        }
    }
    QString error;
    auto store = ContentStore::open(db, &error);
    if (!store) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(db), qPrintable(error));
        return 1;
    }
    Indexer indexer(*store);
    store->begin();
    int same = 0, removed = 0;
    const QList<FileEntry> todo = indexer.plan(files, &same, &removed);
    QElapsedTimer batch;
    batch.start();
    int skipped = 0;
    for (const FileEntry& file : todo) {
        ExtractResult result;
        indexer.indexFile(file, {}, &result);
        if (result.outcome != Outcome::indexed) {
            ++skipped;
            std::fprintf(stderr, "%s: %s %s\n", qPrintable(file.path), qPrintable(outcomeName(result.outcome)),
                         qPrintable(result.detail));
        }
        if (batch.elapsed() > 2000) {
            store->commit();
            store->begin();
            batch.restart();
        }
    }
    store->commit();
    std::printf("indexed=%lld unchanged=%d removed=%d skipped=%d\n", qlonglong(todo.size()), same, removed, skipped);
    return 0;
}

int query(const QString& db, QStringList words) {
    int limit = 20;
    if (words.size() >= 2 && words.first() == u"-n") {
        limit = words.at(1).toInt();
        words = words.mid(2);
    }
    auto store = ContentStore::open(db);
    if (!store) return 1;
    QElapsedTimer timer;
    timer.start();
    const QList<Hit> hits = store->search(termExpressions(parseQuery(words.join(QLatin1Char(' ')), false)), limit);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    for (const Hit& hit : hits) {
        std::printf("%d\t%s\tpage=%d block=%d sheet=%d row=%d column=%d\t%s\n", hit.matchCount, qPrintable(hit.path),
                    hit.first.page, hit.first.block, hit.first.sheet, hit.first.row, hit.first.column,
                    hit.snippets.isEmpty() ? "" : qPrintable(hit.snippets.first().text));
    }
    std::printf("hits=%lld ms=%.3f\n", qlonglong(hits.size()), ms);
    return 0;
}

int stats(const QString& db) {
    auto store = ContentStore::open(db);
    if (!store) return 1;
    std::printf("documents=%d text_chars=%lld index_bytes=%lld\n", store->documentCount(),
                qlonglong(store->textChars()), qlonglong(ContentStore::sizeOnDisk(db)));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2) return usage();
    if (args.at(0) == u"build" && args.size() >= 3) return build(args.at(1), args.mid(2));
    if (args.at(0) == u"query" && args.size() >= 3) return query(args.at(1), args.mid(2));
    if (args.at(0) == u"stats") return stats(args.at(1));
    return usage();
}
