#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

// The document model the reader builds from a package: formatting is already resolved through
// styles, so layout needs no style lookups. Lengths are in points.
namespace docx {

struct RunFormat {
    std::optional<bool> bold, italic, strike, caps, hidden;
    std::optional<bool> underline;
    std::optional<double> sizePt;
    std::optional<QColor> color;
    std::optional<QColor> highlight;
    std::optional<QString> font;
    // 0 baseline, 1 superscript, 2 subscript.
    std::optional<int> verticalAlign;

    // Each property set in `over` replaces ours.
    void mergeFrom(const RunFormat& over);
};

enum class Alignment { left, center, right, justify };

// One side of a paragraph's border (w:pBdr): a line `width` thick, `space` away from the text.
struct ParagraphBorder {
    bool visible = false;  // an explicit "none" hides a side a style drew
    double width = 0.5;
    double space = 0;
    QColor color = Qt::black;
    friend bool operator==(const ParagraphBorder&, const ParagraphBorder&) = default;
};

struct ParagraphBorders {
    std::optional<ParagraphBorder> top, bottom, left, right, between;
    bool any() const;
    friend bool operator==(const ParagraphBorders&, const ParagraphBorders&) = default;
};

struct ParagraphFormat {
    std::optional<Alignment> alignment;
    std::optional<double> spaceBefore, spaceAfter;
    // Line spacing: a multiple of single (1.0), or an exact/at-least height in points.
    std::optional<double> lineMultiple;
    std::optional<double> lineExact;
    std::optional<double> indentLeft, indentRight, indentFirst;  // first < 0: hanging
    std::optional<bool> keepWithNext, pageBreakBefore;
    // No space between this paragraph and a neighbour of the same style (list items).
    std::optional<bool> contextualSpacing;
    std::optional<QColor> shading;
    ParagraphBorders borders;  // each side inherited on its own
    std::optional<int> outlineLevel;
    std::optional<QString> numId;
    std::optional<int> numLevel;

    void mergeFrom(const ParagraphFormat& over);
};

struct Inline {
    enum class Kind { text, tab, lineBreak, pageBreak, image, pageNumber, pageCount };
    Kind kind = Kind::text;
    QString text;
    RunFormat format;
    QString href;  // a hyperlink's address
    // Images: the decoded picture (null for a placeholder box) and its size on the page.
    int imageIndex = -1;
    QSizeF imageSize;
};

struct Table;

struct Paragraph {
    ParagraphFormat format;
    QString styleId;
    RunFormat markFormat;  // the paragraph's style run format (list labels, empty lines)
    QString listLabel;     // "1.", "a)", a bullet; empty when not in a list
    QList<Inline> inlines;
};

struct Block {
    std::shared_ptr<Paragraph> paragraph;  // exactly one of the two
    std::shared_ptr<Table> table;
};

struct Border {
    bool visible = false;
    double width = 0.5;
    QColor color = Qt::black;
};

struct TableCell {
    QList<Block> blocks;
    int gridSpan = 1;
    enum class VMerge { none, restart, merged } vMerge = VMerge::none;
    std::optional<QColor> shading;
    std::optional<double> width;
};

struct TableRow {
    QList<TableCell> cells;
};

struct Table {
    QList<double> gridColumns;
    QList<TableRow> rows;
    Border border;  // one border for the whole table (outer and inner lines)
    std::optional<Alignment> alignment;
    double cellPaddingLeft = 5.4, cellPaddingRight = 5.4;  // Word's default 0.075 inch
};

struct HeaderFooterSet {
    QList<Block> defaultBlocks, firstBlocks, evenBlocks;
    bool hasDefault = false, hasFirst = false, hasEven = false;
};

struct Section {
    QSizeF pageSize{612.0, 792.0};
    QMarginsF margins{72.0, 72.0, 72.0, 72.0};
    double headerDistance = 36.0;
    double footerDistance = 36.0;
    bool titlePage = false;  // the first page has its own header and footer
    bool continuous = false; // starts on the same page as the section before it
    HeaderFooterSet headers, footers;
    QList<Block> blocks;
};

// Run fonts that stand for the theme's heading and body fonts until the text is built.
inline constexpr char kMajorThemeFont[] = "+major";
inline constexpr char kMinorThemeFont[] = "+minor";

// What the font table says about a family the system may not have.
enum class FontKind { sans, serif, mono };

struct EmbeddedFont {
    QString name;  // as the document names the family
    QByteArray data;
};

struct Document {
    QList<Section> sections;
    QList<QList<Block>> footnotes;  // numbered from 1 in the order of their references
    QList<QByteArray> imageData;    // by Inline::imageIndex; empty for a placeholder
    QList<EmbeddedFont> fonts;
    bool evenAndOddHeaders = false;
    QString defaultFont;
    double defaultSizePt = 11.0;
    // The theme's fonts; Office's defaults when the package has no theme.
    QString majorFont = QStringLiteral("Calibri Light");
    QString minorFont = QStringLiteral("Calibri");
    QHash<QString, FontKind> fontKinds;  // lower-cased family -> kind, from the font table

    bool isEmpty() const;
};

}  // namespace docx
