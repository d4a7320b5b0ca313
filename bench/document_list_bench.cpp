// The shared document list and grid with 10,000 documents: the time to build the view and show its
// first screen, and the first paint after a scroll of one screen (the one the user waits for:
// every row in it has just come in). Offscreen, median of several passes; each figure should
// stay within one 60 Hz frame (16 ms).
#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPixmap>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/document_views/document_collection_view.h"
#include "core/theme/app_theme.h"

namespace {

constexpr int kDocuments = 10'000;
constexpr int kBuildPasses = 7;
constexpr int kScrollPaints = 60;
constexpr int kFrameTargetMs = 16;

QList<DocumentEntity> makeDocuments() {
    static const DocumentType kTypes[] = {DocumentType::pdf, DocumentType::word,
                                          DocumentType::excel, DocumentType::unknown};
    static const char* const kExtensions[] = {"pdf", "docx", "xlsx", "bin"};
    QList<DocumentEntity> documents;
    documents.reserve(kDocuments);
    const QDateTime base(QDate(2025, 1, 1), QTime(8, 0));
    for (int i = 0; i < kDocuments; ++i) {
        DocumentEntity document;
        document.extension = QString::fromLatin1(kExtensions[i % 4]);
        document.name =
            QStringLiteral("Document number %1 of the benchmark.%2").arg(i).arg(document.extension);
        document.id = QStringLiteral("/home/user/Documents/") + document.name;
        document.path = document.id;
        document.type = kTypes[i % 4];
        document.size = qint64(i) * 7919 + 512;
        document.modified = base.addSecs(qint64(i) * 3600);
        documents.append(document);
    }
    return documents;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void report(const char* name, double ms) {
    std::printf("BENCH name=%s value=%.3f unit=ms target=%d\n", name, ms, kFrameTargetMs);
    std::fflush(stdout);
}

struct Figures {
    double buildMs;
    double scrollPaintMs;
};

Figures measure(ViewMode mode, const QList<DocumentEntity>& documents) {
    qint64 now = 0;
    std::vector<double> builds;
    for (int pass = 0; pass < kBuildPasses; ++pass) {
        QElapsedTimer timer;
        timer.start();
        DocumentCollectionView view(nullptr, [&now] { return now; });
        view.setKeyPrefix(QStringLiteral("all_list_"), QStringLiteral("all_grid_"));
        view.setViewMode(mode);
        view.setPinnedPredicate([](const DocumentEntity& d) { return d.size % 97 == 0; });
        view.setBookmarkedPredicate([](const DocumentEntity& d) { return d.size % 13 == 0; });
        view.setDocuments(documents);
        view.resize(665, 678);
        view.grab();  // the first screen starts its entry
        now += 1000;
        view.grab();  // and is painted at rest
        builds.push_back(timer.nsecsElapsed() / 1e6);
    }

    // One screen further down each time, from the top: the paint right after the scroll is the
    // one the user waits for (the rows that come in are new to the view).
    DocumentCollectionView view(nullptr, [&now] { return now; });
    view.setViewMode(mode);
    view.setDocuments(documents);
    view.resize(665, 678);
    view.grab();
    now += 1000;
    view.grab();
    QScrollBar* bar = view.listView()->verticalScrollBar();
    std::vector<double> paints;
    for (int step = 0; step < kScrollPaints && bar->value() < bar->maximum(); ++step) {
        bar->setValue(bar->value() + bar->pageStep());
        QElapsedTimer timer;
        timer.start();
        view.listView()->viewport()->grab();
        paints.push_back(timer.nsecsElapsed() / 1e6);
        now += 1000;  // the entry of those rows is over before the next scroll
        view.listView()->viewport()->grab();
    }
    return {median(builds), median(paints)};
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    AppTheme::loadFonts();
    AppTheme::apply(AppTheme::Brightness::light);
    const QList<DocumentEntity> documents = makeDocuments();

    const Figures list = measure(ViewMode::list, documents);
    report("document_list_build_10000", list.buildMs);
    report("document_list_scroll_first_paint", list.scrollPaintMs);
    const Figures grid = measure(ViewMode::grid, documents);
    report("document_grid_build_10000", grid.buildMs);
    report("document_grid_scroll_first_paint", grid.scrollPaintMs);
    return 0;
}
