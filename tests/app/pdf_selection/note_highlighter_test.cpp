#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "features/reader/notes_capture/note_highlighter.h"
#include "features/reader/pdf/engine/pdf_document.h"
#include "selection_test_support.h"

using Range = NoteHighlighter::Range;

namespace {

// The texts the ranges cover, to read the table easily.
QStringList covered(const QString& text, const QList<Range>& ranges) {
    QStringList parts;
    for (const Range& range : ranges) {
        parts << text.mid(range.start, range.end - range.start);
    }
    return parts;
}

}  // namespace

TEST(NoteHighlightSearch, FindsThePhraseThenItsFirstWordsThenItsFirstWord) {
    struct Case {
        const char* name;
        QString page;
        QString note;
        QStringList expected;
    };
    const Case cases[] = {
        {"a phrase over a line break",
         "The quick brown\r\nfox jumps.",
         "quick brown fox",
         {"quick brown\r\nfox"}},
        {"any case, every occurrence",
         "Velmora reads; VELMORA READS.",
         "velmora reads",
         {"Velmora reads", "VELMORA READS"}},
        {"blanks around the note", "one two three", "  two\n ", {"two"}},
        {"pattern characters taken literally", "cost (a+b)*2 today", "(a+b)*2", {"(a+b)*2"}},
        {"the first five of eight words",
         "so alpha beta gamma delta epsilon zeta",
         "alpha beta gamma delta epsilon omega psi chi",
         {"alpha beta gamma delta epsilon"}},
        {"the first three of four words",
         "alpha beta gamma delta",
         "alpha beta gamma omega",
         {"alpha beta gamma"}},
        {"the first word, as long as the note", "alpha beta gamma", "beta xyz", {"beta gam"}},
        {"the first word, cut at the end of the page",
         "alpha beta gamma",
         "gamma ray burst",
         {"gamma"}},
        {"no match", "alpha beta gamma", "zebra crossing", {}},
        {"a blank note", "alpha beta gamma", " \n\t ", {}},
        {"an empty page", "", "alpha", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(covered(c.page, NoteHighlighter::matchRanges(c.page, c.note)), c.expected);
    }
}

namespace {

class NoteHighlighterTest : public testing::Test {
protected:
    void SetUp() override {
        document = PdfDocument::open(pdf_selection_tests::fixture("text.pdf")).document;
        ASSERT_TRUE(document);
        highlighter = std::make_unique<NoteHighlighter>(document);
    }

    static NoteEntity note(const QString& content, int pageNumber) {
        NoteEntity n;
        n.id = "note_" + content;
        n.content = content;
        n.pageNumber = pageNumber;
        return n;
    }
    // The page's rectangles once looked up.
    std::optional<QList<QRectF>> rectsOf(int pageIndex) {
        std::optional<QList<QRectF>> rects;
        pdf_selection_tests::waitFor(
            [&] { return (rects = highlighter->rects(pageIndex)).has_value(); });
        return rects;
    }
    QRectF box(int page, const QString& text, int offset) const {
        const int at = static_cast<int>(document->pageText(page).indexOf(text)) + offset;
        return document->textBounds(page, at, 1).value(0);
    }

    std::shared_ptr<PdfDocument> document;
    std::unique_ptr<NoteHighlighter> highlighter;
};

}  // namespace

TEST_F(NoteHighlighterTest, MarksTheNoteOnItsPageOnly) {
    highlighter->setActiveNote(note("opens documents. Plain text", 1));
    QSignalSpy ready(highlighter.get(), &NoteHighlighter::pageReady);
    EXPECT_FALSE(highlighter->rects(0).has_value());  // being looked up
    EXPECT_TRUE(highlighter->isComputing(0));
    const auto rects = rectsOf(0);
    ASSERT_TRUE(rects);
    EXPECT_EQ(ready.size(), 1);
    // One bounding rectangle over both lines, not over the line above.
    ASSERT_EQ(rects->size(), 1);
    const QRectF rect = rects->first();
    EXPECT_TRUE(rect.contains(box(0, "opens", 0).center()));
    EXPECT_TRUE(rect.contains(box(0, "Plain text", 9).center()));
    EXPECT_FALSE(rect.intersects(box(0, "Page one", 0)));

    // Another page of a note with a page has nothing, at once.
    EXPECT_EQ(highlighter->rects(1), QList<QRectF>());
    EXPECT_FALSE(highlighter->isComputing(1));
}

TEST_F(NoteHighlighterTest, ANoteWithoutPageIsLookedUpOnEveryPage) {
    highlighter->setActiveNote(note("velmora", 0));
    EXPECT_EQ(rectsOf(2).value_or(QList<QRectF>()).size(), 2);  // twice on page 3
    EXPECT_EQ(rectsOf(1), QList<QRectF>());                     // not on page 2
    highlighter->setActiveNote(std::nullopt);
    EXPECT_EQ(highlighter->rects(2), QList<QRectF>());
}

TEST_F(NoteHighlighterTest, ALookupForAnEarlierNoteIsDropped) {
    highlighter->setActiveNote(note("velmora reader", 1));
    EXPECT_FALSE(highlighter->rects(0).has_value());
    highlighter->setActiveNote(note("first page", 1));
    const auto rects = rectsOf(0);
    ASSERT_TRUE(rects);
    ASSERT_EQ(rects->size(), 1);
    EXPECT_TRUE(rects->first().contains(box(0, "first page", 0).center()));
    EXPECT_FALSE(rects->first().contains(box(0, "velmora", 0).center()));
}
