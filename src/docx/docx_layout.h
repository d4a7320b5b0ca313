#pragma once

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "docx/docx_model.h"

class QPainter;
class QTextBlock;
class QTextDocument;

// A read document laid out in pages: each section is a QTextDocument paginated at the section's
// page size with its margins, its pages following the previous section's. Headers and footers
// are laid out per page when it is drawn (the page number changes). Units are points.
//
// The pages may be laid out a few at a time (prepare(), then layOutMore() until complete()):
// pageCount() is then the pages laid out so far, and every page below it is final. The texts of
// the paragraphs (blockTexts()) are there from the start.
//
// Not thread-safe: one thread at a time (the reader's job queue). Built on any thread; the
// embedded fonts stay registered until it is destroyed.
namespace docx {

class EmbeddedFontSet;
class TextBuilder;

class Layout {
public:
    struct PageText {
        QString text;         // the page's lines, each ending in "\r\n"
        QList<QRectF> lines;  // each line's box, in text order
    };
    struct Hit {
        int index = -1;  // into PageText::text
        QRectF box;
    };
    // Where a text was laid out: for tests and search.
    struct Located {
        int page = -1;
        QRectF rect;
        QFont font;
    };
    struct Match {
        int page = -1;
        QRectF rect;
    };
    // A line the layout draws itself (a paragraph's border), on a page, in points.
    struct Rule {
        QLineF line;
        double width = 0.5;
        QColor color;
    };

    // Reads and lays out the whole document. Images are decoded here (huge ones scaled down).
    static std::unique_ptr<Layout> create(Document document);
    // The same with no page laid out yet: the text is built and the images decoded.
    static std::unique_ptr<Layout> prepare(Document document);
    ~Layout();

    // Lays out paragraphs until at least `pages` more pages are final or `blocks` paragraphs
    // went by, whichever comes first; whether pages remain to lay out.
    bool layOutMore(int pages, int blocks);
    bool complete() const { return m_nextSection >= int(m_sections.size()); }

    bool isEmpty() const { return m_empty; }
    // The pages laid out so far (all of them once complete()).
    int pageCount() const { return m_pageCount; }
    QSizeF pageSize(int page) const;

    // Draws page `page` with the painter's unit being one point, page origin at (0, 0).
    void paint(QPainter& painter, int page) const;
    QImage render(int page, QSize pixelSize) const;

    PageText pageText(int page) const;
    // The lines drawn on the page besides the text (paragraph borders).
    QList<Rule> rules(int page) const;
    QList<QRectF> textBounds(int page, int start, int length) const;
    // The character under `point` or within 8 points of it.
    std::optional<Hit> characterAt(int page, QPointF point) const;

    // Every paragraph's text in document order (table cells row by row), as search reads it:
    // the paragraphs laid out so far, from `first` on.
    QStringList blockTexts(int first = 0) const;
    // The same texts, numbered the same, read from a document without laying out pages (no
    // images, no fonts): for indexing.
    static QStringList blockTextsOf(Document document);
    // Where characters [start, start + length) of block `block` lie, one rectangle a line.
    QList<Match> blockRange(int block, int start, int length) const;
    // The first place `text` occurs in the body.
    std::optional<Located> locate(const QString& text) const;
    // The embedded families registered for this document.
    QStringList embeddedFamilies() const;

private:
    struct SectionLayout;
    struct LineRef;
    Layout() = default;
    int sectionOfPage(int page, int* localPage) const;
    const std::vector<LineRef>& linesOf(int page) const;
    // Builds the next paragraphs of a section into its text document.
    void buildMore(int section);
    void registerBlocks(int section);
    // Lays out one paragraph of the section being laid out and files its lines by page.
    void indexBlock(int section, const QTextBlock& block);
    // Files the border lines of a bordered paragraph by page.
    void addBorders(int section, const QTextBlock& block, const QRectF& blockRect, int tag);
    void addRule(int section, QLineF line, double width, const QColor& color);
    // Pages [m_pageCount, count) are final: their text offsets are set and they count.
    void publishPages(int count);
    bool isLaidOut(int globalBlock) const { return globalBlock < m_nextGlobalBlock; }

    Document m_document;
    std::unique_ptr<EmbeddedFontSet> m_fonts;
    std::unique_ptr<TextBuilder> m_builder;
    QList<QImage> m_images;
    std::unique_ptr<QImage> m_device;  // 96 dpi, the unit the text documents are laid out in
    std::vector<std::unique_ptr<SectionLayout>> m_sections;
    std::vector<std::vector<LineRef>> m_pageLines;
    std::vector<std::vector<Rule>> m_pageRules;
    std::vector<std::pair<int, int>> m_blocks;  // global block -> (section, block number)
    int m_pageCount = 0;
    // Where the layout goes on: the section, its next paragraph (by number), the global
    // number of that paragraph.
    int m_nextSection = 0;
    int m_nextBlock = 0;
    int m_nextGlobalBlock = 0;
    bool m_empty = true;
};

}  // namespace docx
