#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

#include "core/documents/library_content_search.h"

// The content index of the library (contentindex::ContentStore in the data folder,
// "content-index.sqlite"), built by one worker thread at idle priority and searched on the
// thread pool through a connection of its own. The worker follows the last library given to
// updateLibrary(): it drops files no longer listed and reads new and changed ones, committing
// every second or so, so a restart goes on where it stopped. It waits while the foreground is
// busy. Progress and index changes are told on the UI thread at most every 500 ms, and once at
// the end of each pass.
//
// What a hit locates (ContentLocation, all 0-based):
// - PDF: `page`, the page whose text (QPdfDocument::getAllText) holds the first match.
// - Word: `block`, an index into docx::Layout::blockTexts(), the list the Word reader's search
//   (DocxSearchController::setBlocks) numbers its matches by: each paragraph is a block, each
//   paragraph of a table cell too (row by row), plus the empty block kept after each table;
//   footnotes follow the body.
// - Spreadsheets (.xlsx, .xls, .csv): `sheet` in workbook order including hidden sheets, `row`
//   and `column` of the cell as the spreadsheet reader's cell store numbers them.
// `matchCount` counts the query's words and phrases found in the document; words of the query
// found one right after the other count once, as the reader searching them counts them.
class LibraryContentIndexService : public LibraryContentSearch {
    Q_OBJECT
public:
    // The index file; empty: "content-index.sqlite" in the data folder of this run.
    explicit LibraryContentIndexService(QString indexPath = {}, QObject* parent = nullptr);
    ~LibraryContentIndexService() override;

    void updateLibrary(const QList<DocumentEntity>& documents) override;
    QCoro::Task<QList<ContentSearchHit>> search(QString query, int limit) override;
    ContentIndexProgress progress() const override { return m_progress; }
    void setForegroundBusy(bool busy) override;
    qint64 sizeOnDisk() const override;
    QCoro::Task<void> clear() override;

    QString indexPath() const { return m_path; }
    static QString defaultIndexPath();

    struct Shared;
    // The worker's progress, delivered on the UI thread.
    void onProgressFromWorker(ContentIndexProgress progress);

private:
    void startWorker();

    QString m_path;
    std::shared_ptr<Shared> m_shared;
    ContentIndexProgress m_progress;
    QHash<QString, DocumentEntity> m_library;  // by path
    bool m_libraryKnown = false;
};
