#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

#include "core/documents/document_job_queue.h"

// A document read as a column of pages of fixed sizes: what the paged reader needs from a
// format to scroll, zoom, render, search, select, copy and read aloud. Page indices are 0-based;
// sizes and places on a page are in points (1/72 inch), origin at the page's top left. Text
// indices are into pageText(), the format's reading order, lines ending in "\r\n".
//
// Threads. Each document has one job queue (jobs()) with one worker thread, and its engine is
// used there: the methods marked "job thread" are meant for jobs of that queue. They stay safe
// from any thread (a call from elsewhere waits for the job running), so a short one-page call
// at open or in a test is fine, but long work never runs anywhere but in jobs. The methods
// marked "any thread" answer from what is in memory. Shared ownership; the last owner may let
// go on any thread, a job included.
class PagedDocument {
public:
    struct Capabilities {
        bool hasText = true;             // the format carries text (a page may still have none)
        bool copyAllowed = true;         // the document lets its text be copied
        bool passwordProtected = false;  // it was opened with a password
    };
    struct TextLayout {
        QString text;        // as pageText()
        QList<QRectF> runs;  // bounds of the runs of text (a line or less), in text order
    };
    struct CharacterHit {
        int index = -1;  // into pageText()
        QRectF box;      // the character's box
    };

    virtual ~PagedDocument();
    PagedDocument(const PagedDocument&) = delete;
    PagedDocument& operator=(const PagedDocument&) = delete;

    // Any thread.
    // Pages known so far. A format laid out while it is shown (Word) starts with its first page
    // and adds pages at the end, each final once counted; it tells its owner when (see the
    // format's own open()). The others have all their pages from the start.
    virtual int pageCount() const = 0;
    // Whether pageCount() is the document's whole count: no page will be added.
    virtual bool pageCountFinal() const { return true; }
    virtual Capabilities capabilities() const = 0;
    // The page sizes known so far, an invalid size for each page not read yet; reads nothing.
    virtual QList<QSizeF> knownPageSizes() const = 0;
    DocumentJobQueue& jobs() const { return *m_jobs; }

    // Job thread.
    // Empty for an index out of range.
    virtual QSizeF pageSize(int pageIndex) const = 0;
    // Sizes of pages [first, first + count), clamped to the document.
    virtual QList<QSizeF> pageSizes(int first, int count) const;
    // The page drawn to exactly `pixelSize`, opaque on white paper. Null for an index out of
    // range or an empty size.
    virtual QImage render(int pageIndex, QSize pixelSize) const = 0;
    virtual QString pageText(int pageIndex) const = 0;
    // Bounds of characters [start, start + length) of pageText(): one rectangle per run of text
    // the range covers (at least one per line). Meant for short ranges (a match, a note).
    virtual QList<QRectF> textBounds(int pageIndex, int start, int length) const = 0;
    // The page's text and where its runs lie, in one go.
    virtual TextLayout textLayout(int pageIndex) const = 0;
    // The character under a point, or the nearest one within 8 points of it; none away from
    // text.
    virtual std::optional<CharacterHit> characterAt(int pageIndex, QPointF point) const = 0;

protected:
    PagedDocument();
    // Stops the job queue: the destructor of an implementation calls it first, so no job uses
    // the engine while it goes.
    void stopJobs() { m_jobs->stop(); }

private:
    std::unique_ptr<DocumentJobQueue> m_jobs;
};
