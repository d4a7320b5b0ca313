#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <qcorotask.h>

#include "core/documents/document_entity.h"

// Where in a document a match is, so its reader can open there. Unused fields stay -1:
// a PDF match has a page, a Word match a block (paragraph or table cell in reading order),
// a spreadsheet match a sheet, row and column (all 0-based).
struct ContentLocation {
    int page = -1;
    int block = -1;
    int sheet = -1;
    int row = -1;
    int column = -1;

    friend bool operator==(const ContentLocation&, const ContentLocation&) = default;
};

// A short piece of a document's text around a match; `marks` are [start, length) ranges of
// `text` that matched the query.
struct ContentSnippet {
    QString text;
    QList<QPair<int, int>> marks;

    friend bool operator==(const ContentSnippet&, const ContentSnippet&) = default;
};

// One document whose text holds the query.
struct ContentSearchHit {
    DocumentEntity document;
    int matchCount = 0;
    QList<ContentSnippet> snippets;  // one or two
    ContentLocation first;           // the first match in reading order

    friend bool operator==(const ContentSearchHit&, const ContentSearchHit&) = default;
};

// How far the index is behind the library.
struct ContentIndexProgress {
    int indexed = 0;  // documents whose text is in the index (or recorded as skipped)
    int total = 0;    // documents of the library
    bool building = false;

    friend bool operator==(const ContentIndexProgress&, const ContentIndexProgress&) = default;
};

// The text of every document of the library, searchable at once. The index is a cache in the
// data folder: it is built in the background after each library scan and follows file changes.
// All methods are called on the UI thread; the work happens elsewhere.
class LibraryContentSearch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~LibraryContentSearch() override = default;

    // The library as last scanned: new or changed files (size, modification time) are read,
    // files no longer listed are dropped.
    virtual void updateLibrary(const QList<DocumentEntity>& documents) = 0;

    // Documents holding every word of `query` (a quoted part is a phrase), best first: most
    // matches, then most recently modified. Case and accents do not matter. Any text is a
    // valid query; nothing in it is taken as query syntax beyond words and quotes.
    virtual QCoro::Task<QList<ContentSearchHit>> search(QString query, int limit) = 0;

    virtual ContentIndexProgress progress() const = 0;

    // Readers hold indexing back while they render, so the index never competes with the page
    // the user is looking at.
    virtual void setForegroundBusy(bool busy) = 0;

    virtual qint64 sizeOnDisk() const = 0;
    // Drops the index; it is built again from the next library scan.
    virtual QCoro::Task<void> clear() = 0;

Q_SIGNALS:
    void progressChanged(ContentIndexProgress progress);
    // Documents were added to or dropped from the index: a shown result list may be stale.
    void indexChanged();
};
