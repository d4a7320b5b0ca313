#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/documents/paged_document.h"

class QPdfDocument;

// One opened PDF, a paged document over QtPdf's engine. PDFium is not thread-safe and
// QPdfDocument is a QObject, so every use of it also goes through one mutex of ours: a call from
// outside the document's job queue waits for the job running instead of racing it.
class PdfDocument : public PagedDocument {
public:
    enum class OpenStatus { ok, passwordRequired, incorrectPassword, invalid, notFound, error };
    struct OpenResult {
        OpenStatus status = OpenStatus::error;
        std::shared_ptr<PdfDocument> document;  // set when status is ok
        QString errorText;                      // English text for the failure, "" when ok
    };

    // Opens a file; an empty password tries without one. A document that needs a password
    // gives passwordRequired without one and incorrectPassword with a wrong one. Any thread;
    // blocks for the file's parse (short for a local file, as PDFium reads pages lazily, but
    // unbounded on a slow mount), so the UI thread uses openAsync.
    static OpenResult open(const QString& filePath, const QString& password = {});
    // open() on a worker thread; the result arrives on the calling thread (which needs an
    // event loop).
    static QCoro::Task<OpenResult> openAsync(QString filePath, QString password = {});

    ~PdfDocument() override;

    QString filePath() const { return m_filePath; }
    int pageCount() const override { return m_pageCount; }
    Capabilities capabilities() const override { return m_capabilities; }
    // Whether the document's permissions allow copying its text (no encryption: allowed).
    bool copyAllowed() const { return m_capabilities.copyAllowed; }
    // Each page's size is read once, on first request (about 0.1 ms a page).
    QSizeF pageSize(int pageIndex) const override;
    // The unread ones are read under one hold of the engine.
    QList<QSizeF> pageSizes(int first, int count) const override;
    QList<QSizeF> knownPageSizes() const override;
    // Annotations included. QtPdf 6.4 draws no form-field widgets (it sets up no form
    // environment).
    QImage render(int pageIndex, QSize pixelSize) const override;
    // About 10 ms for a dense page.
    QString pageText(int pageIndex) const override;
    // Each call reloads the page (about 10 ms for a dense page).
    QList<QRectF> textBounds(int pageIndex, int start, int length) const override;
    TextLayout textLayout(int pageIndex) const override;
    // Two to five page loads.
    std::optional<CharacterHit> characterAt(int pageIndex, QPointF point) const override;

    // Deletes the file when the document goes away (a downloaded copy). UI thread.
    void removeFileOnClose() { m_removeFileOnClose = true; }

private:
    PdfDocument() = default;

    mutable std::mutex m_mutex;  // around every use of m_document
    std::unique_ptr<QPdfDocument> m_document;
    QString m_filePath;
    int m_pageCount = 0;
    mutable std::mutex m_sizesMutex;
    mutable QList<QSizeF> m_pageSizes;  // invalid until read
    Capabilities m_capabilities;
    bool m_removeFileOnClose = false;
};
