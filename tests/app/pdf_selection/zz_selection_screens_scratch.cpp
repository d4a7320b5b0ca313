// Scratch: renders the selection and note screens for a look. Deleted after use.
#include <QDir>
#include <QScreen>
#include <QWindow>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "../shell/shell_fixture.h"
#include "core/theme/app_theme.h"
#include "core/widgets/app_bar.h"
#include "core/widgets/bottom_sheet.h"
#include "features/notes/domain/usecases/add_note_use_case.h"
#include "features/reader/notes_capture/note_highlighter.h"
#include "features/reader/notes_capture/pdf_notes_controller.h"
#include "features/reader/pdf/engine/pdf_render_service.h"
#include "features/reader/pdf/viewer/pdf_viewer.h"
#include "features/reader/selection/pdf_text_selection.h"
#include "selection_test_support.h"

using pdf_selection_tests::waitFor;

namespace {
class SelectionScreens : public shell_tests::ShellFixture {
protected:
    void shoot(const QString& name, bool dark) {
        AppTheme::loadFonts();
        AppTheme::apply(dark ? AppTheme::Brightness::dark : AppTheme::Brightness::light);
        DocumentEntity document;
        document.id = document.path = pdf_selection_tests::fixture("text.pdf");
        document.name = "text.pdf";
        auto pdf = PdfDocument::open(document.path).document;
        NoteEntity note;
        note.id = "note_1";
        note.categoryId = "cat_default_1";
        note.categoryName = "Work";
        note.content = "opens documents. Plain text";
        note.documentId = note.documentPath = document.path;
        note.documentName = "text.pdf";
        note.pageNumber = 1;
        note.createdAt = QDateTime(QDate(2026, 1, 5), QTime(10, 0));
        NoteEntity other = note;
        other.id = "note_2";
        other.categoryName = "Research";
        other.content = "Search for velMora here.";
        other.pageNumber = 4;
        other.createdAt = QDateTime(QDate(2026, 2, 11), QTime(9, 0));
        sl.get<AddNoteUseCase>()->call(other);
        sl.get<AddNoteUseCase>()->call(note);

        QWidget screen;
        screen.setFixedSize(665, 850);
        screen.setAttribute(Qt::WA_StyledBackground);
        screen.setProperty("role", "page");
        auto* layout = new QVBoxLayout(&screen);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* bar = new AppBar(&screen);
        bar->setTitle("text.pdf");
        bar->setBackVisible(true);
        layout->addWidget(bar);
        auto* viewer = new PdfViewer(&screen);
        layout->addWidget(viewer, 1);
        viewer->setDocument(pdf, std::make_shared<PdfRenderService>(pdf), 1);
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
        ASSERT_TRUE(waitFor([&] { return viewer->isReady(); }));
        const bool highlight = name == "highlight";
        PdfNotesController controller(&screen, viewer, document, pdf,
                                      highlight || name == "saved-notes" ? std::optional(note)
                                                                         : std::nullopt);
        viewer->setPagePainter([&](QPainter& p, int page, const QRectF& r, double) {
            controller.paintPage(p, page, r);
        });
        viewer->zoomAt(1.6, QPointF(0, 0));
        QTest::qWait(300);
        if (name == "toolbar") {
            const auto at = [&](const QString& text, int offset, double f) {
                const int i = pdf->pageText(0).indexOf(text) + offset;
                const QRectF b = pdf->textBounds(0, i, 1).value(0);
                return viewer->mapFromPage(0, QRectF(QPointF(b.left() + f * b.width(), b.center().y()), QSizeF()))
                    .topLeft().toPoint();
            };
            const QPoint from = at("velmora", 0, 0.2), to = at("opens", 4, 0.8);
            auto send = [&](QEvent::Type type, QPoint pos) {
                QMouseEvent e(type, QPointF(pos), QPointF(viewer->viewport()->mapToGlobal(pos)),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                              Qt::NoModifier);
                QApplication::sendEvent(viewer->viewport(), &e);
            };
            send(QEvent::MouseButtonPress, from);
            send(QEvent::MouseMove, to);
            send(QEvent::MouseButtonRelease, to);
            ASSERT_TRUE(waitFor([&] { return controller.toolbar() != nullptr; }));
        } else if (name == "add-to-note") {
            QTest::qWait(50);
            controller.showAddToNote("The velmora reader opens documents. Plain text on the first page.");
        } else if (name == "saved-notes") {
            QTest::qWait(50);
            controller.showSavedNotes();
        }
        QTest::qWait(600);
        for (QObject* child : screen.children()) {
            if (auto* w = qobject_cast<QWidget*>(child)) qDebug() << name << w->metaObject()->className() << w->objectName() << w->geometry() << w->isVisible();
        }
        QDir().mkpath(VELMORA_SOURCE_DIR "/screenshots");
        for (QWidget* w : screen.findChildren<QWidget*>()) if (w->testAttribute(Qt::WA_NativeWindow) || w->internalWinId()) qDebug() << "native" << name << w->metaObject()->className();
        screen.windowHandle()->screen()->grabWindow(screen.winId()).save(QStringLiteral(VELMORA_SOURCE_DIR "/screenshots/zz-%1-%2.png").arg(name, dark ? "dark" : "light"));
        { QImage im = screen.grab().toImage(); qDebug() << "pix" << name << dark << QColor(im.pixel(600,20)).name() << QColor(im.pixel(3,400)).name() << QColor(im.pixel(300,400)).name(); }
        screen.grab().save(QStringLiteral(VELMORA_SOURCE_DIR "/screenshots/selection-%1-%2.png")
                               .arg(name, dark ? "dark" : "light"));
    }
};
}  // namespace

TEST_F(SelectionScreens, Shoot) {
    for (const QString name : {"toolbar", "add-to-note", "saved-notes", "highlight"}) {
        for (bool dark : {false, true}) {
            TearDown();
            SetUp();
            shoot(name, dark);
        }
    }
    AppTheme::apply(AppTheme::Brightness::light);
}
