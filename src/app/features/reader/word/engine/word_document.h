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
// engine, as a job of the document's own queue. The layout is used under one mutex, so a call
// from outside the queue waits for the job running.
class WordDocument : public PagedDocument {
public:
    struct BlockMatch {
        int page = -1;
        QRectF rect;  // points, on the page
    };
    using Opened = std::function<void(std::shared_ptr<WordDocument> document, const QString& error)>;

    // Reads and lays out `path` on the new document's worker; `done` runs on the UI thread
    // unless `receiver` is gone by then, with the document or an error text.
    static void open(const QString& path, QObject* receiver, Opened done);
    ~WordDocument() override;

    // Any thread.
    int pageCount() const override { return m_pageCount.load(); }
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
    // Paragraph texts in document order, and where a range of one lies.
    QStringList blockTexts() const;
    QList<BlockMatch> blockRange(int block, int start, int length) const;

private:
    WordDocument() = default;

    mutable std::mutex m_mutex;
    std::unique_ptr<docx::Layout> m_layout;
    QList<QSizeF> m_sizes;
    std::atomic<int> m_pageCount{0};
    bool m_empty = true;
};
