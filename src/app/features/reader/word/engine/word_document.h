#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "core/documents/paged_document.h"

namespace docx {
class Layout;
}

// A Word document as a paged document: the package read and laid out in pages by the docx
// engine, in jobs of the document's own queue. The document is handed over as soon as its first
// page is laid out; the rest is laid out after it, a few pages a job behind every render, and
// the pages are added as they come (pageCount() grows until pageCountFinal()). The layout is
// used under one mutex, so a call from outside the queue waits for the job running.
class WordDocument : public PagedDocument {
public:
    struct BlockMatch {
        int page = -1;
        QRectF rect;  // points, on the page
    };
    using Opened = std::function<void(std::shared_ptr<WordDocument> document, const QString& error)>;
    // Pages were added: pageCount() and knownPageSizes() tell what is there now,
    // pageCountFinal() whether that is all; `blocks` are the texts of the paragraphs laid out
    // since the call before (since open() for the first), as blockTexts() gives them.
    using PagesAdded = std::function<void(const QStringList& blocks)>;

    // Reads `path` and lays out its first page on the new document's worker; `done` runs on the
    // UI thread unless `receiver` is gone by then, with the document or an error text. Right
    // after it the rest is laid out, in jobs of the lowest priority; `added` runs on the UI
    // thread after each job that added pages, while `receiver` lives.
    static void open(const QString& path, QObject* receiver, Opened done, PagesAdded added = {});
    ~WordDocument() override;

    // Any thread.
    int pageCount() const override { return m_pageCount.load(); }
    bool pageCountFinal() const override { return m_final.load(); }
    Capabilities capabilities() const override { return {}; }
    QList<QSizeF> knownPageSizes() const override;
    // The body holds no text, table or picture.
    bool isEmpty() const { return m_empty; }

    // Job thread (safe anywhere; in-memory and short).
    QSizeF pageSize(int pageIndex) const override;
    QImage render(int pageIndex, QSize pixelSize) const override;
    QString pageText(int pageIndex) const override;
    QList<QRectF> textBounds(int pageIndex, int start, int length) const override;
    TextLayout textLayout(int pageIndex) const override;
    std::optional<CharacterHit> characterAt(int pageIndex, QPointF point) const override;
    // Texts of the paragraphs laid out so far in document order, from `first` on, and where a
    // range of one lies (nothing on pages not laid out yet).
    QStringList blockTexts(int first = 0) const;
    QList<BlockMatch> blockRange(int block, int start, int length) const;

private:
    WordDocument() = default;
    // Takes the pages the layout has final now; under the mutex.
    void takePages();
    static void layOutRest(std::weak_ptr<WordDocument> weak, QPointer<QObject> receiver, PagesAdded added);

    mutable std::mutex m_mutex;
    // The sizes have their own, so the viewer does not wait for a layout job to read them.
    mutable std::mutex m_sizesMutex;
    int m_blocksTold = 0;  // job thread: paragraphs handed to the UI
    std::unique_ptr<docx::Layout> m_layout;
    QList<QSizeF> m_sizes;
    std::atomic<int> m_pageCount{0};
    std::atomic<bool> m_final{false};
    bool m_empty = true;
};
