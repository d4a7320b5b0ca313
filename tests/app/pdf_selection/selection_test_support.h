#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "features/reader/pdf/engine/pdf_document.h"
#include "features/reader/pdf/engine/pdf_render_service.h"
#include "features/reader/pdf/viewer/pdf_viewer.h"
#include "features/reader/selection/pdf_text_selection.h"

namespace pdf_selection_tests {

// The committed fixtures. text.pdf page 1 reads "Page one", "The velmora reader opens
// documents.", "Plain text on the first page."; no_copy.pdf has the same text and forbids
// copying.
inline QString fixture(const QString& name) {
    return QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/pdf/") + name;
}

// Runs the event loop until `done` holds or five seconds pass.
inline bool waitFor(const std::function<bool()>& done) {
    return QTest::qWaitFor(done, 5000);
}

// A viewer of 665 x 780 on a fixture with a selection attached, as the reader wires them.
class SelectionTest : public testing::Test {
protected:
    void open(const QString& name) {
        const PdfDocument::OpenResult opened = PdfDocument::open(fixture(name));
        ASSERT_EQ(opened.status, PdfDocument::OpenStatus::ok) << opened.errorText.toStdString();
        document = opened.document;
        service = std::make_shared<PdfRenderService>(document);
        viewer = std::make_unique<PdfViewer>();
        viewer->setDocument(document, service, 1);
        viewer->resize(665, 780);
        viewer->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer.get()));
        ASSERT_TRUE(waitFor([&] { return viewer->isReady(); }));
        selection = std::make_unique<PdfTextSelection>(viewer.get(), document);
        viewer->setPagePainter([this](QPainter& painter, int page, const QRectF&, double) {
            if (selection)
                selection->paint(painter, page);
        });
    }

    void TearDown() override {
        selection.reset();
        viewer.reset();
    }

    QWidget* viewport() const { return viewer->viewport(); }

    // A point of the viewport on the character at `index` of a page's text, `fraction` of the
    // way across its box, on its middle line.
    QPoint charPoint(int page, int index, double fraction) const {
        const QList<QRectF> boxes = document->textBounds(page, index, 1);
        EXPECT_FALSE(boxes.isEmpty());
        const QRectF box = boxes.value(0);
        const QPointF point(box.left() + fraction * box.width(), box.center().y());
        return viewer->mapFromPage(page, QRectF(point, QSizeF())).topLeft().toPoint();
    }
    // The first character of `text` on a page, and its last one.
    int indexOf(int page, const QString& text) const {
        const int at = static_cast<int>(document->pageText(page).indexOf(text));
        EXPECT_GE(at, 0) << text.toStdString();
        return at;
    }
    QPoint startOf(int page, const QString& text) const {
        return charPoint(page, indexOf(page, text), 0.2);
    }
    QPoint endOf(int page, const QString& text) const {
        return charPoint(page, indexOf(page, text) + static_cast<int>(text.size()) - 1, 0.8);
    }

    void send(QEvent::Type type, Qt::MouseButton button, QPoint pos) {
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(pos), QPointF(viewport()->mapToGlobal(pos)),
                          type == QEvent::MouseMove ? Qt::NoButton : button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport(), &event);
    }
    void drag(QPoint from, QPoint to) {
        send(QEvent::MouseButtonPress, Qt::LeftButton, from);
        send(QEvent::MouseMove, Qt::LeftButton, (from + to) / 2);
        send(QEvent::MouseMove, Qt::LeftButton, to);
        send(QEvent::MouseButtonRelease, Qt::LeftButton, to);
    }
    void doubleClick(QPoint at) {
        send(QEvent::MouseButtonPress, Qt::LeftButton, at);
        send(QEvent::MouseButtonRelease, Qt::LeftButton, at);
        send(QEvent::MouseButtonDblClick, Qt::LeftButton, at);
        send(QEvent::MouseButtonRelease, Qt::LeftButton, at);
    }
    bool settle() {
        return waitFor([&] { return !selection->isResolving(); });
    }
    QString selectedText() {
        QString text;
        bool done = false;
        QCoro::connect(selection->selectedText(), viewer.get(), [&](const QString& result) {
            text = result;
            done = true;
        });
        EXPECT_TRUE(waitFor([&] { return done; }));
        return text;
    }

    std::shared_ptr<PdfDocument> document;
    std::shared_ptr<PdfRenderService> service;
    std::unique_ptr<PdfViewer> viewer;
    std::unique_ptr<PdfTextSelection> selection;
};

}  // namespace pdf_selection_tests
