#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

class QPdfDocument;

// One opened PDF. Wraps the engine's document. PDFium is not thread-safe and QPdfDocument is a
// QObject, so every use of it goes through one mutex of ours: the methods marked "any thread"
// may be called from worker threads but never run in parallel. Owned through shared_ptr by the
// reader screen, the render service, the text store and the searcher; the last owner may drop
// it on any thread.
class PdfDocument {
public:
    enum class OpenStatus { ok, passwordRequired, incorrectPassword, invalid, notFound, error };
    struct OpenResult {
        OpenStatus status = OpenStatus::error;
        std::shared_ptr<PdfDocument> document;  // set when status is ok
        QString errorText;                      // English text for the failure, "" when ok
    };

    // Opens a file; an empty password tries without one. A document that needs a password
    // gives passwordRequired without one and incorrectPassword with a wrong one. UI thread;
    // blocks for the file's parse, which is short (PDFium reads pages lazily).
    static OpenResult open(const QString& filePath, const QString& password = {});

    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    QString filePath() const { return m_filePath; }
    int pageCount() const { return m_pageCount; }
    // Page size in points (1/72 inch), 0-based page index; empty for an index out of range.
    // Each page's size is read once, on first request (about 0.1 ms a page). Any thread.
    QSizeF pageSize(int pageIndex) const;
    // Sizes of pages [first, first + count) (clamped to the document), the unread ones read
    // under one hold of the engine so a background pass over every page does not queue for it
    // page by page. Any thread.
    QList<QSizeF> pageSizes(int first, int count) const;
    // The sizes read so far, an invalid size for each page not read yet; reads nothing. Any
    // thread.
    QList<QSizeF> knownPageSizes() const;
    // The page rendered to exactly `pixelSize` on white paper (opaque, Format_RGB32),
    // annotations included. Null for an index out of range or an empty size. Any thread.
    // QtPdf 6.4 draws no form-field widgets (it sets up no form environment).
    QImage render(int pageIndex, QSize pixelSize) const;
    // The page's text in reading order; lines end in "\r\n". Indices into it are the engine's
    // character indices (textBounds). Any thread; about 10 ms for a dense page.
    QString pageText(int pageIndex) const;
    // Bounds in page points (origin top left) of characters [start, start + length) of
    // pageText(); one rectangle per run of text the range covers (at least one per line).
    // Meant for short ranges (a match, a note): each call reloads the page (about 10 ms for a
    // dense page). Any thread.
    QList<QRectF> textBounds(int pageIndex, int start, int length) const;
    // Whether the document's permissions allow copying its text (no encryption: allowed).
    bool copyAllowed() const { return m_copyAllowed; }

    // Visible renders queued or running, counted by the render services; background work
    // (text extraction) waits while there are any, so what the user looks at comes first.
    // Any thread.
    void addVisibleRenderWork(int delta) { m_visibleRenderWork += delta; }
    bool hasVisibleRenderWork() const { return m_visibleRenderWork.load() > 0; }

    // Deletes the file when the document goes away (a downloaded copy). UI thread.
    void removeFileOnClose() { m_removeFileOnClose = true; }

    // For text selection. Any thread.
    struct TextLayout {
        QString text;        // as pageText()
        QList<QRectF> runs;  // bounds in points of the runs of text (a line or less), in text order
    };
    // The page's text and where its runs of text lie, in one page load.
    TextLayout textLayout(int pageIndex) const;
    struct CharacterHit {
        int index = -1;  // into pageText()
        QRectF box;      // the character's box in points
    };
    // The character under a point of the page (points), or the nearest one within 8 points of
    // it; none away from text. Two to five page loads.
    std::optional<CharacterHit> characterAt(int pageIndex, QPointF point) const;

private:
    PdfDocument() = default;

    mutable std::mutex m_mutex;  // around every use of m_document
    std::unique_ptr<QPdfDocument> m_document;
    QString m_filePath;
    int m_pageCount = 0;
    mutable std::mutex m_sizesMutex;
    mutable QList<QSizeF> m_pageSizes;  // invalid until read
    bool m_copyAllowed = true;
    bool m_removeFileOnClose = false;
    std::atomic<int> m_visibleRenderWork{0};
};
