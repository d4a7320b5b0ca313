#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QFont>
#include <QMouseEvent>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "features/reader/pdf/engine/pdf_document.h"
#include "features/reader/pdf/engine/pdf_render_service.h"
#include "features/reader/pdf/viewer/pdf_viewer.h"

namespace pdf_viewer_tests {

constexpr QSizeF kLetter{612, 792};

// Writes a PDF with one page per size (points). Each page carries a heading with its number,
// a few paragraphs of text and a coloured box, so renders are easy to tell from blank pages.
inline bool writePdf(const QString& path, const QList<QSizeF>& sizes) {
    QPdfWriter writer(path);
    writer.setResolution(72);
    const auto pageSize = [](QSizeF size) {
        return QPageSize(size, QPageSize::Point, QString(), QPageSize::ExactMatch);
    };
    writer.setPageSize(pageSize(sizes.value(0, kLetter)));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    if (!painter.isActive()) {
        return false;
    }
    const QString paragraph = QStringLiteral(
        "A continuous column of pages scrolls smoothly; every page is rendered at the size it "
        "takes on screen. Margins of eight units surround the pages, which cast a soft shadow "
        "on the grey background behind them.");
    for (int i = 0; i < sizes.size(); ++i) {
        if (i > 0) {
            writer.setPageSize(pageSize(sizes[i]));
            writer.newPage();
        }
        const QSizeF size = sizes[i];
        QFont heading;
        heading.setPointSizeF(24);
        heading.setBold(true);
        painter.setFont(heading);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(48, 40, size.width() - 96, 40), Qt::AlignLeft,
                         QStringLiteral("Page %1").arg(i + 1));
        QFont body;
        body.setPointSizeF(11);
        painter.setFont(body);
        double y = 96;
        for (int block = 0; y + 80 < size.height() - 120; ++block, y += 90) {
            painter.drawText(QRectF(48, y, size.width() - 96, 80), Qt::TextWordWrap,
                             QStringLiteral("%1. %2").arg(block + 1).arg(paragraph));
        }
        painter.fillRect(QRectF(48, size.height() - 100, size.width() - 96, 40),
                         QColor(0x1E, 0x88, 0xE5));
    }
    return painter.end();
}

// Runs the event loop until `done` holds or ten seconds pass.
inline bool waitUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired()) {
        QTest::qWait(5);
    }
    return done();
}

// A viewer of 665 x 780 on a PDF written by the test.
class PdfViewerTest : public testing::Test {
protected:
    // With `holdSizePass`, the viewer's background pass over the page sizes waits (it runs at
    // the document queue's lowest priority, which the test holds) until releaseSizePass().
    void open(const QList<QSizeF>& sizes, int initialPageNumber = 1, bool holdSizePass = false) {
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("doc%1.pdf").arg(++m_files));
        ASSERT_TRUE(writePdf(path, sizes));
        const PdfDocument::OpenResult opened = PdfDocument::open(path);
        ASSERT_EQ(opened.status, PdfDocument::OpenStatus::ok) << opened.errorText.toStdString();
        document = opened.document;
        if (holdSizePass) {
            document->jobs().holdFrom(DocumentJobPriority::background);
            m_held = document;
        }
        service = std::make_shared<PdfRenderService>(document);
        viewer.setDocument(document, service, initialPageNumber);
        if (!viewer.isVisible()) {
            viewer.resize(665, 780);
            viewer.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        }
        ASSERT_TRUE(viewer.isReady());
        if (!holdSizePass) {
            ASSERT_TRUE(waitUntil([this] { return viewer.pageSizesKnown(); }));
        }
    }

    void releaseSizePass() {
        if (m_held) {
            m_held->jobs().holdFrom(std::nullopt);
            m_held.reset();
        }
    }

    QWidget* viewport() const { return viewer.viewport(); }
    QPointF scroll() const { return viewer.scrollPosition(); }
    QSize pixelSizeOf(int pageIndex) const {
        return (viewer.drawnPageRect(pageIndex).size() * viewer.devicePixelRatioF()).toSize();
    }
    // Pages that intersect the viewport.
    QList<int> visiblePages() const {
        QList<int> pages;
        for (int i = 0; i < viewer.pageCount(); ++i) {
            if (viewer.drawnPageRect(i).intersects(QRectF(viewport()->rect()))) {
                pages.append(i);
            }
        }
        return pages;
    }
    bool visiblePagesRendered() const {
        for (int page : visiblePages()) {
            if (!service->cached(page, pixelSizeOf(page))) {
                return false;
            }
        }
        return true;
    }
    void sendMouse(QEvent::Type type, Qt::MouseButton button, QPoint pos,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(pos), QPointF(viewport()->mapToGlobal(pos)),
                          type == QEvent::MouseMove ? Qt::NoButton : button, buttons, modifiers);
        QApplication::sendEvent(viewport(), &event);
    }
    void drag(Qt::MouseButton button, QPoint from, QPoint to) {
        sendMouse(QEvent::MouseButtonPress, button, from);
        sendMouse(QEvent::MouseMove, button, (from + to) / 2);
        sendMouse(QEvent::MouseMove, button, to);
        sendMouse(QEvent::MouseButtonRelease, button, to);
    }

    QTemporaryDir dir;
    std::shared_ptr<PdfDocument> document;
    std::shared_ptr<PdfRenderService> service;
    PdfViewer viewer;

private:
    int m_files = 0;
    std::shared_ptr<PdfDocument> m_held;
};

}  // namespace pdf_viewer_tests
