#include <QColor>
#include <QFontInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "docx/docx_layout.h"
#include "docx/docx_reader.h"
#include "docx_test_support.h"

using docx::Layout;
using docx::Reader;
using namespace docx_test;

namespace {

std::unique_ptr<Layout> open(const QString& path) {
    docx::ReadResult result = Reader::read(path);
    EXPECT_TRUE(result.document) << result.error.toStdString();
    if (!result.document) return nullptr;
    return Layout::create(std::move(*result.document));
}

QString allText(const Layout& layout) {
    QString text;
    for (int i = 0; i < layout.pageCount(); ++i) text += layout.pageText(i).text;
    return text;
}

// Share of non-white pixels in a part of a rendered page.
double inkIn(const QImage& image, const QRect& area) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 200) ++ink;
        }
    }
    return double(ink) / (area.width() * area.height());
}

}  // namespace

TEST(DocxLayout, StylesInheritAlongTheirBasedOnChain) {
    auto layout = open(fixture("styles.docx"));
    ASSERT_TRUE(layout);
    const auto quote = layout->locate("Inherited quote text");
    ASSERT_TRUE(quote);
    EXPECT_TRUE(quote->font.bold());        // its own style
    EXPECT_TRUE(quote->font.italic());      // the base style
    EXPECT_DOUBLE_EQ(quote->font.pointSizeF(), 14.0);

    const auto bold = layout->locate("bold run");
    const auto big = layout->locate("big run");
    const auto plain = layout->locate("Plain");
    ASSERT_TRUE(bold && big && plain);
    EXPECT_TRUE(bold->font.bold());
    EXPECT_FALSE(plain->font.bold());
    EXPECT_DOUBLE_EQ(big->font.pointSizeF(), 20.0);
    // Runs of one paragraph share a line, left to right.
    EXPECT_LT(plain->rect.left(), bold->rect.left());
    EXPECT_LT(bold->rect.left(), big->rect.left());

    const auto heading = layout->locate("Styled heading");
    ASSERT_TRUE(heading);
    EXPECT_GT(heading->font.pointSizeF(), 11.0);
    EXPECT_LT(heading->rect.top(), quote->rect.top());

    const auto centred = layout->locate("Centred line");
    ASSERT_TRUE(centred);
    const double middle = layout->pageSize(0).width() / 2;
    EXPECT_NEAR(centred->rect.center().x(), middle, 2.0);
}

TEST(DocxLayout, ListsNumberAndBulletTheirItems) {
    auto layout = open(fixture("lists.docx"));
    ASSERT_TRUE(layout);
    const QStringList blocks = layout->blockTexts();
    EXPECT_TRUE(blocks.contains("1.\tFirst number")) << blocks.join('|').toStdString();
    EXPECT_TRUE(blocks.contains("2.\tSecond number"));
    EXPECT_TRUE(blocks.contains(QString::fromUtf8("\u2022\tA bullet")));
    // The nested bullet is indented further than the first level.
    const auto first = layout->locate("A bullet");
    const auto nested = layout->locate("Nested bullet");
    ASSERT_TRUE(first && nested);
    EXPECT_GT(nested->rect.left(), first->rect.left());
}

TEST(DocxLayout, TablesPlaceMergedCells) {
    auto layout = open(fixture("table.docx"));
    ASSERT_TRUE(layout);
    const auto before = layout->locate("Before the table");
    const auto wide = layout->locate("wide cell");
    const auto corner = layout->locate("cell 02");
    const auto tall = layout->locate("tall cell");
    const auto left = layout->locate("cell 10");
    const auto bottom = layout->locate("cell 20");
    const auto after = layout->locate("After the table");
    ASSERT_TRUE(before && wide && corner && tall && left && bottom && after);
    EXPECT_LT(before->rect.bottom(), wide->rect.top());
    EXPECT_NEAR(wide->rect.top(), corner->rect.top(), 1.0);  // one row
    EXPECT_LT(wide->rect.left(), corner->rect.left());
    EXPECT_GT(tall->rect.left(), left->rect.right());
    EXPECT_NEAR(tall->rect.left(), corner->rect.left(), 1.0);  // the third column
    EXPECT_LT(bottom->rect.bottom(), after->rect.top());
    // The two merged cells' other texts are gone, as in the document.
    EXPECT_FALSE(layout->locate("cell 01"));
    EXPECT_FALSE(layout->locate("cell 22"));
    // The shaded cell is drawn yellow.
    const QImage page = layout->render(0, QSize(612, 792));
    const QPoint inside = left->rect.topLeft().toPoint() + QPoint(-2, 2);
    EXPECT_EQ(QColor(page.pixel(inside)), QColor(Qt::yellow));
}

TEST(DocxLayout, InlineImagesTakeTheirSize) {
    auto layout = open(fixture("image.docx"));
    ASSERT_TRUE(layout);
    const auto below = layout->locate("Picture below");
    const auto above = layout->locate("Picture above");
    ASSERT_TRUE(below && above);
    // 2 inches wide at 2:1 is one inch tall.
    EXPECT_GE(above->rect.top() - below->rect.bottom(), 72.0);
    const QImage page = layout->render(0, QSize(612, 792));
    const QPoint centre(int(below->rect.left() + 72), int(below->rect.bottom() + 36));
    EXPECT_EQ(QColor(page.pixel(centre)), QColor(0, 128, 255));
}

TEST(DocxLayout, PagesFollowTheSectionsSizeMarginsHeaderAndFooter) {
    auto layout = open(fixture("pages.docx"));
    ASSERT_TRUE(layout);
    ASSERT_GE(layout->pageCount(), 3);
    const QSizeF size = layout->pageSize(0);
    EXPECT_NEAR(size.width(), 21.0 / 2.54 * 72, 0.5);
    EXPECT_NEAR(size.height(), 14.8 / 2.54 * 72, 0.5);
    const auto first = layout->locate("Paragraph 0 of");
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->rect.left(), 2.0 / 2.54 * 72, 0.5);
    EXPECT_GE(first->rect.top(), 2.5 / 2.54 * 72 - 0.5);
    // Text stays inside the margins on every page, and the page break starts a page.
    for (int p = 0; p < layout->pageCount(); ++p) {
        for (const QRectF& line : layout->pageText(p).lines) {
            EXPECT_LE(line.bottom(), size.height() - 2.5 / 2.54 * 72 + 0.5) << p;
        }
    }
    // The rest of the paragraph that holds the break opens the new page, as in Word.
    const QString last = layout->pageText(layout->pageCount() - 1).text;
    EXPECT_TRUE(last.startsWith("\r\nAfter the break\r\n")) << last.toStdString();
    EXPECT_FALSE(layout->pageText(layout->pageCount() - 2).text.contains("After the break"));
    // Header and footer are drawn in the margins.
    const QImage page = layout->render(1, size.toSize());
    EXPECT_GT(inkIn(page, QRect(50, 36, 150, 14)), 0.02);
    EXPECT_GT(inkIn(page, QRect(50, page.height() - 56, 150, 20)), 0.02);
    EXPECT_EQ(inkIn(page, QRect(0, 0, page.width(), 30)), 0.0);
}

TEST(DocxLayout, PageTextBoundsAndHitsAgree) {
    auto layout = open(fixture("styles.docx"));
    ASSERT_TRUE(layout);
    const Layout::PageText page = layout->pageText(0);
    const int at = page.text.indexOf("bold run");
    ASSERT_GE(at, 0);
    const QList<QRectF> bounds = layout->textBounds(0, at, 8);
    ASSERT_EQ(bounds.size(), 1);
    const auto hit = layout->characterAt(0, bounds.first().center());
    ASSERT_TRUE(hit);
    EXPECT_GE(hit->index, at);
    EXPECT_LT(hit->index, at + 8);
    EXPECT_FALSE(layout->characterAt(0, QPointF(5, 5)));
}

TEST(DocxLayout, ReportFromAnOfficeSuite) {
    auto layout = open(fixture("report-libreoffice.docx"));
    ASSERT_TRUE(layout);
    const QString text = allText(*layout);
    for (const char* expected : {"Quarterly report", "Figures", "Region 3", "3600", "Sales rose", "Hire"}) {
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
    }
    // Its cell paragraphs keep 14 points after them, so the rows stand that much apart, and
    // its quarter-point cell borders are drawn.
    const auto first = layout->locate("Region 1");
    const auto second = layout->locate("Region 2");
    ASSERT_TRUE(first && second);
    EXPECT_GE(second->rect.top() - first->rect.top(), first->rect.height() + 14.0);
    const QImage page = layout->render(0, QSize(612, 792));
    const QRect belowFirstRow(qRound(first->rect.left()), qRound(first->rect.bottom()) + 2, 20,
                              qRound(second->rect.top() - first->rect.bottom()) - 3);
    EXPECT_GT(inkIn(page, belowFirstRow), 0.0);
}

// Runs name the theme's fonts or families the system may lack: the theme part picks the
// family, and a missing family falls back to one of its kind, not to the sans default.
TEST(DocxLayout, ThemeFontsAndMissingFamiliesKeepTheirKind) {
    const QByteArray w = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
    const QByteArray theme =
        "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:themeElements>"
        "<a:fontScheme name=\"x\"><a:majorFont><a:latin typeface=\"Georgia\"/></a:majorFont>"
        "<a:minorFont><a:latin typeface=\"Cambria\"/></a:minorFont></a:fontScheme></a:themeElements></a:theme>";
    const QByteArray fontTable = "<w:fonts " + w +
                                 "><w:font w:name=\"Old Press\"><w:family w:val=\"roman\"/></w:font>"
                                 "<w:font w:name=\"Ticker\"><w:pitch w:val=\"fixed\"/></w:font></w:fonts>";
    const auto run = [](const char* fonts, const char* text) {
        return QByteArray("<w:p><w:r><w:rPr><w:rFonts ") + fonts + "/></w:rPr><w:t>" + text + "</w:t></w:r></w:p>";
    };
    QTemporaryDir dir;
    const QString path = writeDocx(
        dir, "fonts.docx",
        run("w:asciiTheme=\"minorHAnsi\"", "body words") + run("w:asciiTheme=\"majorHAnsi\"", "heading words") +
            run("w:ascii=\"Consolas\"", "code words") + run("w:ascii=\"Old Press\"", "press words") +
            run("w:ascii=\"Ticker\"", "ticker words") + run("w:ascii=\"Unheard Of\"", "plain words"),
        {{"word/theme/theme1.xml", theme}, {"word/fontTable.xml", fontTable}},
        "<Relationship Id=\"th\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/theme\" "
        "Target=\"theme/theme1.xml\"/>"
        "<Relationship Id=\"ft\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/fontTable\" "
        "Target=\"fontTable.xml\"/>");
    auto layout = open(path);
    ASSERT_TRUE(layout);
    const auto families = [&](const char* text) {
        const auto located = layout->locate(QString::fromLatin1(text));
        return located ? located->font.families() : QStringList();
    };
    const auto before = [](const QStringList& list, const char* first, const char* second) {
        const auto a = list.indexOf(QString::fromLatin1(first));
        const auto b = list.indexOf(QString::fromLatin1(second));
        return a >= 0 && (b < 0 || a < b);
    };
    EXPECT_EQ(families("body words").value(0), "Cambria");
    EXPECT_TRUE(families("body words").contains("Caladea"));
    EXPECT_EQ(families("heading words").value(0), "Georgia");
    EXPECT_TRUE(before(families("heading words"), "Liberation Serif", "Roboto"));
    EXPECT_TRUE(before(families("code words"), "Liberation Mono", "Roboto"));
    EXPECT_TRUE(before(families("ticker words"), "Liberation Mono", "Roboto"));
    EXPECT_TRUE(before(families("press words"), "Liberation Serif", "Roboto"));
    EXPECT_FALSE(families("plain words").contains("Liberation Mono"));
    EXPECT_FALSE(families("plain words").contains("Liberation Serif"));
}

// Paragraph spacing as office documents lay it out: list items of one style with contextual
// spacing sit line under line, and a table style's spacing overrides the document defaults in
// its cells (but not a paragraph style of their own).
TEST(DocxLayout, ContextualAndTableStyleSpacing) {
    const QByteArray w = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
    const QByteArray styles =
        "<w:styles " + w +
        "><w:docDefaults><w:pPrDefault><w:pPr><w:spacing w:after=\"400\"/></w:pPr></w:pPrDefault></w:docDefaults>"
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Item\"><w:pPr><w:contextualSpacing/></w:pPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Spaced\"><w:pPr><w:spacing w:after=\"600\"/></w:pPr></w:style>"
        "<w:style w:type=\"table\" w:styleId=\"Grid\"><w:pPr><w:spacing w:after=\"0\"/></w:pPr></w:style></w:styles>";
    const auto para = [](const char* style, const char* text) {
        return QByteArray("<w:p><w:pPr><w:pStyle w:val=\"") + style + "\"/></w:pPr><w:r><w:t>" + text + "</w:t></w:r></w:p>";
    };
    const auto cell = [](const QByteArray& content) { return "<w:tc>" + content + "</w:tc>"; };
    // Rows are as tall as their tallest cell: one table of each kind.
    const auto table = [&](const char* style, const char* first, const char* second) {
        return "<w:tbl><w:tblPr><w:tblStyle w:val=\"Grid\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"3000\"/></w:tblGrid>"
               "<w:tr>" + cell(para(style, first)) + "</w:tr><w:tr>" + cell(para(style, second)) + "</w:tr></w:tbl>";
    };
    QTemporaryDir dir;
    const QString path = writeDocx(
        dir, "spacing.docx",
        para("Item", "item one") + para("Item", "item two") + para("Normal", "after items") + para("Normal", "next") +
            table("Normal", "plain one", "plain two") + para("Normal", "between") + table("Spaced", "spaced one", "spaced two"),
        {{"word/styles.xml", styles}},
        "<Relationship Id=\"st\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
        "Target=\"styles.xml\"/>");
    auto layout = open(path);
    ASSERT_TRUE(layout);
    const auto top = [&](const char* text) {
        const auto located = layout->locate(QString::fromLatin1(text));
        EXPECT_TRUE(located) << text;
        return located ? located->rect.top() : 0.0;
    };
    const auto lineOf = [&](const char* text) { return layout->locate(QString::fromLatin1(text))->rect.height(); };
    const double line = lineOf("item one");
    EXPECT_NEAR(top("item two") - top("item one"), line, 1.0);          // contextual: no space
    EXPECT_NEAR(top("after items") - top("item two"), line + 20.0, 1.5);  // a new style: the default 20 points
    EXPECT_NEAR(top("next") - top("after items"), line + 20.0, 1.5);
    EXPECT_NEAR(top("plain two") - top("plain one"), line, 1.0);    // the table style's 0 wins over the defaults
    EXPECT_GE(top("spaced two") - top("spaced one"), line + 29.0);  // the paragraph style's 30 wins over the table's
}

namespace {

// Many pages of paragraphs and tables, two sections, a marker word on the last page.
QString writeLongDocument(const QTemporaryDir& dir, int chapters) {
    QByteArray body;
    const QString sentence = QStringLiteral("Steady growth in every region with costs held and new customers. ");
    for (int c = 0; c < chapters; ++c) {
        body += paragraph(QStringLiteral("Chapter %1").arg(c), "<w:pageBreakBefore/>");
        for (int p = 0; p < 4; ++p) body += paragraph(sentence.repeated(6));
        body += "<w:tbl><w:tblGrid><w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"3000\"/></w:tblGrid>";
        for (int r = 0; r < 3; ++r) {
            body += "<w:tr><w:tc>" + paragraph(QStringLiteral("Cell %1").arg(r)) + "</w:tc><w:tc>" +
                    paragraph(QStringLiteral("Other %1").arg(r)) + "</w:tc></w:tr>";
        }
        body += "</w:tbl>";
        if (c == chapters / 2) {
            body += "<w:p><w:pPr><w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/></w:sectPr></w:pPr></w:p>";
        }
    }
    body += paragraph(QStringLiteral("Closing marker"));
    body += "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr>";
    return writeDocx(dir, QStringLiteral("long.docx"), body);
}

}  // namespace

TEST(DocxLayout, PagesLaidOutAFewAtATimeMatchTheWholeLayout) {
    QTemporaryDir dir;
    const QString path = writeLongDocument(dir, 40);
    auto whole = open(path);
    ASSERT_TRUE(whole);
    ASSERT_GE(whole->pageCount(), 40);

    docx::ReadResult read = Reader::read(path);
    ASSERT_TRUE(read.document);
    auto steps = Layout::prepare(std::move(*read.document));
    EXPECT_EQ(steps->pageCount(), 0);
    EXPECT_TRUE(steps->blockTexts().isEmpty());
    ASSERT_TRUE(steps->layOutMore(1, 1000));
    // Page 1 is there long before the end, and already final.
    ASSERT_GE(steps->pageCount(), 1);
    EXPECT_LT(steps->pageCount(), 4);
    EXPECT_EQ(steps->pageText(0).text, whole->pageText(0).text);
    EXPECT_EQ(steps->pageSize(0), whole->pageSize(0));
    EXPECT_TRUE(steps->pageText(steps->pageCount()).text.isEmpty());
    EXPECT_FALSE(steps->render(0, QSize(100, 130)).isNull());
    // The closing marker is not laid out yet, so search cannot place it.
    EXPECT_FALSE(steps->locate("Closing marker"));

    int counted = steps->pageCount();
    while (steps->layOutMore(3, 50)) {
        EXPECT_GE(steps->pageCount(), counted);  // pages are only added
        counted = steps->pageCount();
    }
    EXPECT_TRUE(steps->complete());
    ASSERT_EQ(steps->pageCount(), whole->pageCount());
    for (int page = 0; page < whole->pageCount(); ++page) {
        EXPECT_EQ(steps->pageSize(page), whole->pageSize(page)) << page;
        EXPECT_EQ(steps->pageText(page).text, whole->pageText(page).text) << page;
    }
    EXPECT_EQ(steps->blockTexts(), whole->blockTexts());
    const auto marker = steps->locate("Closing marker");
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->page, whole->pageCount() - 1);
    // The second section's page size (A4) after the first's (letter).
    EXPECT_NEAR(steps->pageSize(whole->pageCount() - 1).height(), 841.9, 0.5);
    EXPECT_NEAR(steps->pageSize(0).height(), 792.0, 0.5);
}

TEST(DocxLayout, ParagraphBordersAreDrawnByTheLayoutFromStylesAndDirectly) {
    QTemporaryDir dir;
    const QByteArray styles =
        "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:style w:type=\"paragraph\" w:styleId=\"Base\"><w:pPr><w:pBdr>"
        "<w:bottom w:val=\"single\" w:sz=\"8\" w:space=\"4\" w:color=\"4F81BD\"/></w:pBdr></w:pPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Title\"><w:basedOn w:val=\"Base\"/><w:rPr><w:sz w:val=\"48\"/></w:rPr></w:style>"
        "</w:styles>";
    const QByteArray boxed = "<w:pBdr><w:top w:val=\"single\" w:sz=\"4\"/><w:left w:val=\"single\" w:sz=\"4\"/>"
                             "<w:bottom w:val=\"single\" w:sz=\"4\"/><w:right w:val=\"single\" w:sz=\"4\"/>"
                             "<w:between w:val=\"single\" w:sz=\"4\"/></w:pBdr>";
    const QByteArray body = paragraph("Title text", "<w:pStyle w:val=\"Title\"/>") +
                            paragraph("Plain after the title") +
                            paragraph("Boxed one", boxed) + paragraph("Boxed two", boxed) +
                            paragraph("Not underlined", "<w:pStyle w:val=\"Title\"/><w:pBdr><w:bottom w:val=\"none\"/></w:pBdr>");
    const QString path = writeDocx(dir, "borders.docx", body, {{"word/styles.xml", styles}},
                                   "<Relationship Id=\"s\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                   "relationships/styles\" Target=\"styles.xml\"/>");
    auto layout = open(path);
    ASSERT_TRUE(layout);
    const auto title = layout->locate("Title text");
    const auto after = layout->locate("Plain after the title");
    const auto one = layout->locate("Boxed one");
    const auto two = layout->locate("Boxed two");
    const auto last = layout->locate("Not underlined");
    ASSERT_TRUE(title && after && one && two && last);
    const QList<Layout::Rule> rules = layout->rules(0);
    auto horizontalNear = [&](double y) {
        QList<Layout::Rule> found;
        for (const Layout::Rule& r : rules) {
            if (r.line.dy() == 0 && std::abs(r.line.y1() - y) < 8) found.append(r);
        }
        return found;
    };
    // The title's rule, inherited from its base style: under its text, 4 points away plus half
    // its 1-point width, blue, across the text column; the next paragraph below it.
    const QList<Layout::Rule> underTitle = horizontalNear(title->rect.bottom() + 4.5);
    ASSERT_EQ(underTitle.size(), 1);
    const Layout::Rule& rule = underTitle.first();
    EXPECT_NEAR(rule.line.y1(), title->rect.bottom() + 4.5, 2.0);
    EXPECT_LT(rule.line.y1(), after->rect.top());
    EXPECT_DOUBLE_EQ(rule.width, 1.0);
    EXPECT_EQ(rule.color, QColor(0x4F, 0x81, 0xBD));
    EXPECT_NEAR(rule.line.x1(), 72.0, 1.0);
    EXPECT_NEAR(rule.line.x2(), layout->pageSize(0).width() - 72.0, 1.0);
    // Two boxed neighbours make one box: a top over the first, the between line, a bottom under
    // the second, and sides; the between line lies between the two texts.
    int horizontal = 0, vertical = 0;
    for (const Layout::Rule& r : rules) {
        if (r.line.dy() == 0 && r.line.y1() > one->rect.top() - 10 && r.line.y1() < two->rect.bottom() + 10) ++horizontal;
        if (r.line.dx() == 0) ++vertical;
    }
    EXPECT_EQ(horizontal, 3);
    EXPECT_EQ(vertical, 4);  // left and right of each
    EXPECT_EQ(horizontalNear((one->rect.bottom() + two->rect.top()) / 2).size(), 1);
    // A side set to "none" hides what the style drew.
    EXPECT_TRUE(horizontalNear(last->rect.bottom() + 4.5).isEmpty());
    EXPECT_EQ(rules.size(), 1 + 3 + 4);
    // And it is drawn: ink under the title.
    const QImage image = layout->render(0, QSize(612, 792));
    const int y = qRound(rule.line.y1());
    EXPECT_GT(inkIn(image, QRect(80, y - 1, 400, 3)), 0.3);  // a row of the three
}

TEST(DocxLayout, TableStyleConditionsFollowTheTableLook) {
    QTemporaryDir dir;
    const QByteArray styles =
        "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:style w:type=\"table\" w:styleId=\"Grid\">"
        "<w:tblStylePr w:type=\"firstRow\"><w:rPr><w:b/><w:color w:val=\"FFFFFF\"/></w:rPr>"
        "<w:tcPr><w:shd w:val=\"clear\" w:fill=\"1F4E79\"/></w:tcPr></w:tblStylePr>"
        "<w:tblStylePr w:type=\"lastRow\"><w:rPr><w:i/></w:rPr></w:tblStylePr>"
        "<w:tblStylePr w:type=\"firstCol\"><w:rPr><w:b/></w:rPr></w:tblStylePr>"
        "<w:tblStylePr w:type=\"band1Horz\"><w:tcPr><w:shd w:val=\"clear\" w:fill=\"DDEBF7\"/></w:tcPr></w:tblStylePr>"
        "</w:style></w:styles>";
    auto table = [](const QByteArray& look, const QString& tag) {
        QByteArray xml = "<w:tbl><w:tblPr><w:tblStyle w:val=\"Grid\"/>" + look +
                         "</w:tblPr><w:tblGrid><w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"3000\"/></w:tblGrid>";
        for (int r = 0; r < 4; ++r) {
            xml += "<w:tr>";
            for (int c = 0; c < 2; ++c) {
                xml += "<w:tc>" + paragraph(QStringLiteral("%1 r%2c%3").arg(tag).arg(r).arg(c)) + "</w:tc>";
            }
            xml += "</w:tr>";
        }
        return xml + "</w:tbl>" + paragraph(QString());
    };
    const QByteArray body =
        table("<w:tblLook w:firstRow=\"1\" w:lastRow=\"1\" w:firstColumn=\"0\" w:noHBand=\"0\"/>", "A") +
        table("<w:tblLook w:val=\"0080\"/>", "B") +  // first column only, bands on
        table("<w:tblLook w:val=\"0220\"/>", "C");   // header row, no bands
    const QString path = writeDocx(dir, "tables.docx", body, {{"word/styles.xml", styles}},
                                   "<Relationship Id=\"s\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                   "relationships/styles\" Target=\"styles.xml\"/>");
    docx::ReadResult read = Reader::read(path);
    ASSERT_TRUE(read.document);
    const QList<docx::Block>& blocks = read.document->sections.first().blocks;
    QList<const docx::Table*> tables;
    for (const docx::Block& b : blocks) {
        if (b.table) tables.append(b.table.get());
    }
    ASSERT_EQ(tables.size(), 3);
    auto shading = [&](int t, int r, int c) { return tables[t]->rows[r].cells[c].shading.value_or(Qt::transparent); };
    const QColor header(0x1F, 0x4E, 0x79), band(0xDD, 0xEB, 0xF7);
    const QColor none(Qt::transparent);
    // Table A: a shaded header row, then bands from the first row under it.
    EXPECT_EQ(shading(0, 0, 0), header);
    EXPECT_EQ(shading(0, 1, 1), band);
    EXPECT_EQ(shading(0, 2, 0), none);
    EXPECT_EQ(shading(0, 3, 0), band);
    // Table B: no header row, so bands start at the top.
    EXPECT_EQ(shading(1, 0, 0), band);
    EXPECT_EQ(shading(1, 1, 0), none);
    // Table C: the header row and no bands.
    EXPECT_EQ(shading(2, 0, 1), header);
    EXPECT_EQ(shading(2, 1, 0), none);

    auto layout = Layout::create(std::move(*read.document));
    struct Case {
        const char* text;
        bool bold, italic;
    };
    for (const Case& c : {Case{"A r0c1", true, false}, Case{"A r1c0", false, false}, Case{"A r3c1", false, true},
                          Case{"B r0c0", true, false}, Case{"B r0c1", false, false}, Case{"B r2c0", true, false},
                          Case{"C r0c0", true, false}, Case{"C r3c0", false, false}}) {
        const auto at = layout->locate(c.text);
        ASSERT_TRUE(at) << c.text;
        EXPECT_EQ(at->font.bold(), c.bold) << c.text;
        EXPECT_EQ(at->font.italic(), c.italic) << c.text;
    }
    EXPECT_EQ(layout->locate("A r0c0")->font.bold(), true);
}
