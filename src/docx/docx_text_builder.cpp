#include "docx/docx_text_builder.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <algorithm>

#include "docx/docx_embedded_fonts.h"

namespace docx {

namespace {

constexpr double kDefaultTabStop = 36.0;
// Lengths go to the document in pixels of 96 dpi, the unit its layout takes lengths in.
constexpr double kPx = TextBuilder::kPixelsPerPoint;

QString imageUrl(int index) { return QStringLiteral("docx-image:%1").arg(index); }

// Fonts of the metric-compatible families Debian ships for the common Office fonts.
QString metricSubstitute(const QString& font) {
    static const QHash<QString, QString> substitutes{
        {QStringLiteral("calibri"), QStringLiteral("Carlito")},
        {QStringLiteral("calibri light"), QStringLiteral("Carlito")},
        {QStringLiteral("cambria"), QStringLiteral("Caladea")},
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("times"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("courier"), QStringLiteral("Liberation Mono")},
    };
    return substitutes.value(font.toLower());
}

// A family the system lacks is drawn in one of its own kind: code stays monospaced and a
// book face keeps its serifs. The font table says which kind; common names fill in for
// documents whose table leaves a family out.
FontKind kindOf(const QString& font, const QHash<QString, FontKind>& kinds) {
    const QString name = font.toLower();
    if (const auto known = kinds.constFind(name); known != kinds.constEnd()) return *known;
    static const QStringList monoNames{QStringLiteral("consolas"), QStringLiteral("courier"),
                                       QStringLiteral("mono"), QStringLiteral("menlo"),
                                       QStringLiteral("monaco"), QStringLiteral("lucida console"),
                                       QStringLiteral("source code"), QStringLiteral("inconsolata")};
    static const QStringList serifNames{QStringLiteral("times"), QStringLiteral("georgia"),
                                        QStringLiteral("garamond"), QStringLiteral("cambria"),
                                        QStringLiteral("palatino"), QStringLiteral("book antiqua"),
                                        QStringLiteral("constantia"), QStringLiteral("serif")};
    const auto any = [&name](const QStringList& parts) {
        return std::any_of(parts.begin(), parts.end(), [&name](const QString& part) { return name.contains(part); });
    };
    if (any(monoNames)) return FontKind::mono;
    if (any(serifNames) && !name.contains(QLatin1String("sans"))) return FontKind::serif;
    return FontKind::sans;
}

Qt::Alignment toQt(std::optional<Alignment> alignment) {
    switch (alignment.value_or(Alignment::left)) {
    case Alignment::center: return Qt::AlignHCenter;
    case Alignment::right: return Qt::AlignRight;
    case Alignment::justify: return Qt::AlignJustify;
    case Alignment::left: break;
    }
    return Qt::AlignLeft;
}

}  // namespace

QStringList TextBuilder::fallbackFamilies() {
    return {QStringLiteral("Roboto"), QStringLiteral("Arial"), QStringLiteral("Helvetica"),
            QStringLiteral("Liberation Sans"), QStringLiteral("Carlito"), QStringLiteral("DejaVu Sans")};
}

TextBuilder::TextBuilder(const QList<QImage>& images, const EmbeddedFontSet* fonts, const Document& document)
    : m_images(images), m_fonts(fonts), m_defaultFont(document.defaultFont), m_defaultSize(document.defaultSizePt),
      m_majorFont(document.majorFont), m_minorFont(document.minorFont), m_fontKinds(document.fontKinds) {}

QStringList TextBuilder::familiesFor(const QString& runFont) const {
    const auto cached = m_familyCache.constFind(runFont);
    if (cached != m_familyCache.constEnd()) return *cached;
    const QString font = runFont == QLatin1String(kMajorThemeFont)   ? m_majorFont
                         : runFont == QLatin1String(kMinorThemeFont) ? m_minorFont
                                                                     : runFont;
    QStringList families;
    if (m_fonts) {
        const QString embedded = m_fonts->familyFor(font);
        if (!embedded.isEmpty()) families << embedded;
    }
    if (!font.isEmpty()) families << font;
    const QString substitute = metricSubstitute(font);
    if (!substitute.isEmpty()) families << substitute;
    switch (kindOf(font, m_fontKinds)) {
    case FontKind::mono:
        families << QStringLiteral("Liberation Mono") << QStringLiteral("DejaVu Sans Mono");
        break;
    case FontKind::serif:
        families << QStringLiteral("Liberation Serif") << QStringLiteral("Caladea") << QStringLiteral("DejaVu Serif");
        break;
    case FontKind::sans:
        break;
    }
    families << fallbackFamilies();
    families.removeDuplicates();
    m_familyCache.insert(runFont, families);
    return families;
}

QTextCharFormat TextBuilder::charFormat(const RunFormat& f) const {
    QTextCharFormat c;
    c.setFontFamilies(familiesFor(f.font.value_or(m_defaultFont)));
    c.setFontPointSize(f.sizePt.value_or(m_defaultSize));
    c.setFontWeight(f.bold.value_or(false) ? QFont::Bold : QFont::Normal);
    c.setFontItalic(f.italic.value_or(false));
    c.setFontUnderline(f.underline.value_or(false));
    c.setFontStrikeOut(f.strike.value_or(false));
    c.setForeground(f.color.value_or(QColor(Qt::black)));
    if (f.highlight) c.setBackground(*f.highlight);
    if (f.caps.value_or(false)) c.setFontCapitalization(QFont::AllUppercase);
    const int vertical = f.verticalAlign.value_or(0);
    if (vertical == 1) c.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (vertical == 2) c.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    c.setFontHintingPreference(QFont::PreferNoHinting);
    return c;
}

std::unique_ptr<QTextDocument> TextBuilder::build(const QList<Block>& blocks, QPaintDevice* device, double pageWidth,
                                                  Fields fields) const {
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setUseDesignMetrics(true);
    document->setDocumentMargin(0);
    QTextOption option = document->defaultTextOption();
    option.setTabStopDistance(kDefaultTabStop * kPx);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    if (pageWidth > 0) document->setTextWidth(pageWidth * kPx);
    // Pictures that cannot be shown (EMF, WMF, damaged data) are boxes of their own size.
    static const QImage placeholder = [] {
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(QColor(0xEE, 0xEE, 0xEE));
        for (int i = 0; i < 64; ++i) {
            for (int edge : {0, 63}) {
                image.setPixel(i, edge, 0xFFBDBDBD);
                image.setPixel(edge, i, 0xFFBDBDBD);
            }
        }
        return image;
    }();
    document->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("docx-image:placeholder")), placeholder);
    for (int i = 0; i < m_images.size(); ++i) {
        if (!m_images.at(i).isNull()) document->addResource(QTextDocument::ImageResource, QUrl(imageUrl(i)), m_images.at(i));
    }
    {
        QTextCursor cursor(document.get());
        insertBlocks(cursor, blocks, fields, 0);
    }
    // The layout comes after the content: made earlier, it would lay out again at every insert.
    document->documentLayout()->setPaintDevice(device);
    return document;
}

void TextBuilder::insertBlocks(QTextCursor& cursor, const QList<Block>& blocks, Fields fields, int depth) const {
    insertRange(cursor, blocks, 0, blocks.size(), fields, depth);
}

void TextBuilder::insertRange(QTextCursor& cursor, const QList<Block>& blocks, qsizetype first, qsizetype end,
                              Fields fields, int depth) const {
    bool fresh = cursor.block().length() <= 1;
    const Paragraph* previous = first > 0 && first <= blocks.size() ? blocks.at(first - 1).paragraph.get() : nullptr;
    for (qsizetype i = std::max<qsizetype>(first, 0); i < std::min(end, blocks.size()); ++i) {
        const Block& block = blocks.at(i);
        if (block.paragraph) {
            const Paragraph& p = *block.paragraph;
            // Neighbours of one style with contextual spacing (list items) keep no space between.
            const bool sameStyle = previous && previous->styleId == p.styleId;
            if (sameStyle && previous->format.contextualSpacing.value_or(false)) {
                QTextBlockFormat above = cursor.blockFormat();
                above.setBottomMargin(0);
                cursor.setBlockFormat(above);
            }
            const bool bordered = p.format.borders.any();
            const bool bordersAbove = bordered && previous && previous->format.borders == p.format.borders;
            const Paragraph* next = i + 1 < blocks.size() ? blocks.at(i + 1).paragraph.get() : nullptr;
            const bool bordersBelow = bordered && next && next->format.borders == p.format.borders;
            insertParagraph(cursor, p, fresh, fields, sameStyle && p.format.contextualSpacing.value_or(false),
                            bordersAbove, bordersBelow);
            fresh = false;
            previous = &p;
        } else if (block.table) {
            insertTable(cursor, *block.table, fields, depth);
            fresh = true;  // QTextDocument keeps an empty block after each table
            previous = nullptr;
        }
    }
}

void TextBuilder::insertParagraph(QTextCursor& cursor, const Paragraph& p, bool fresh, Fields fields,
                                  bool noSpaceBefore, bool sameBordersAbove, bool sameBordersBelow) const {
    const ParagraphFormat& f = p.format;
    QTextBlockFormat block;
    block.setAlignment(toQt(f.alignment));
    block.setTopMargin(noSpaceBefore ? 0.0 : f.spaceBefore.value_or(0) * kPx);
    block.setBottomMargin(f.spaceAfter.value_or(0) * kPx);
    const double left = std::max(0.0, f.indentLeft.value_or(0));
    block.setLeftMargin(left * kPx);
    block.setRightMargin(std::max(0.0, f.indentRight.value_or(0)) * kPx);
    block.setTextIndent(std::max(-left, f.indentFirst.value_or(0)) * kPx);
    if (f.lineExact) block.setLineHeight(*f.lineExact * kPx, QTextBlockFormat::MinimumHeight);
    else if (f.lineMultiple) block.setLineHeight(*f.lineMultiple * 100.0, QTextBlockFormat::ProportionalHeight);
    if (f.pageBreakBefore.value_or(false)) block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (f.shading) block.setBackground(*f.shading);
    if (f.borders.any()) {
        qsizetype index = m_borders.indexOf(f.borders);
        if (index < 0) {
            index = m_borders.size();
            m_borders.append(f.borders);
        }
        block.setProperty(kBordersProperty, int(index + 1) * 4 + (sameBordersAbove ? 1 : 0) + (sameBordersBelow ? 2 : 0));
        // The lines and their distance from the text take room of their own.
        const auto room = [](const std::optional<ParagraphBorder>& side) {
            return side && side->visible ? (side->space + side->width) * kPx : 0.0;
        };
        const std::optional<ParagraphBorder>& above = sameBordersAbove ? f.borders.between : f.borders.top;
        block.setTopMargin(block.topMargin() + room(above));
        if (!sameBordersBelow) block.setBottomMargin(block.bottomMargin() + room(f.borders.bottom));
    }
    if (f.outlineLevel && *f.outlineLevel < 9) block.setHeadingLevel(*f.outlineLevel + 1);
    if (!p.listLabel.isEmpty() && left > 0) block.setTabPositions({QTextOption::Tab(left * kPx, QTextOption::LeftTab)});
    const QTextCharFormat mark = charFormat(p.markFormat);
    if (fresh) {
        cursor.setBlockFormat(block);
        cursor.setBlockCharFormat(mark);
    } else {
        cursor.insertBlock(block, mark);
    }
    if (!p.listLabel.isEmpty()) cursor.insertText(p.listLabel + QLatin1Char('\t'), mark);
    for (const Inline& in : p.inlines) {
        switch (in.kind) {
        case Inline::Kind::text: {
            QTextCharFormat c = charFormat(in.format);
            if (!in.href.isEmpty()) {
                c.setAnchor(true);
                c.setAnchorHref(in.href);
            }
            cursor.insertText(in.text, c);
            break;
        }
        case Inline::Kind::tab: cursor.insertText(QStringLiteral("\t"), charFormat(in.format)); break;
        case Inline::Kind::lineBreak: cursor.insertText(QString(QChar::LineSeparator), charFormat(in.format)); break;
        case Inline::Kind::pageBreak: {
            QTextBlockFormat next = block;
            next.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            next.setTopMargin(0);
            next.setTextIndent(0);
            cursor.insertBlock(next, mark);
            break;
        }
        case Inline::Kind::pageNumber:
            cursor.insertText(QString::number(std::max(1, fields.pageNumber)), charFormat(in.format));
            break;
        case Inline::Kind::pageCount:
            cursor.insertText(QString::number(std::max(1, fields.pageCount)), charFormat(in.format));
            break;
        case Inline::Kind::image: {
            QTextImageFormat image;
            const bool decoded = in.imageIndex >= 0 && in.imageIndex < m_images.size() && !m_images.at(in.imageIndex).isNull();
            image.setName(decoded ? imageUrl(in.imageIndex) : QStringLiteral("docx-image:placeholder"));
            image.setWidth(in.imageSize.width() * kPx);
            image.setHeight(in.imageSize.height() * kPx);
            cursor.insertImage(image);
            break;
        }
        }
    }
}

void TextBuilder::insertTable(QTextCursor& cursor, const Table& table, Fields fields, int depth) const {
    int columns = table.gridColumns.size();
    for (const TableRow& row : table.rows) {
        int span = 0;
        for (const TableCell& cell : row.cells) span += cell.gridSpan;
        columns = std::max(columns, span);
    }
    columns = std::clamp(columns, 1, 64);
    const int rows = table.rows.size();

    QTextTableFormat format;
    format.setCellSpacing(0);
    format.setCellPadding(0);
    format.setBorderCollapse(true);
    // Office suites draw their hairlines (a quarter point) at one device pixel at least.
    format.setBorder(table.border.visible ? std::max(table.border.width * kPx, 1.0) : 0);
    format.setBorderBrush(table.border.color);
    format.setBorderStyle(table.border.visible ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
    if (table.alignment == Alignment::center) format.setAlignment(Qt::AlignHCenter);
    else if (table.alignment == Alignment::right) format.setAlignment(Qt::AlignRight);
    QList<QTextLength> widths;
    for (int c = 0; c < columns; ++c) {
        const double w = c < table.gridColumns.size() ? table.gridColumns.at(c) : 0.0;
        widths << (w > 0 ? QTextLength(QTextLength::FixedLength, w * kPx) : QTextLength(QTextLength::VariableLength, 0));
    }
    format.setColumnWidthConstraints(widths);

    QTextTable* qtable = cursor.insertTable(rows, columns, format);
    struct Merge {
        int row, column, rowSpan, columnSpan;
    };
    QList<Merge> merges;
    QList<int> openMerge(columns, -1);  // column -> index into merges of the running vertical merge
    for (int r = 0; r < rows; ++r) {
        int c = 0;
        for (const TableCell& cell : table.rows.at(r).cells) {
            if (c >= columns) break;
            const int span = std::min(cell.gridSpan, columns - c);
            if (cell.vMerge == TableCell::VMerge::merged && openMerge.at(c) >= 0) {
                ++merges[openMerge.at(c)].rowSpan;
                c += span;
                continue;
            }
            QTextCursor inner = qtable->cellAt(r, c).firstCursorPosition();
            insertBlocks(inner, cell.blocks, fields, depth + 1);
            // After the content: the cell's format is its first block's character format, which
            // the first paragraph sets.
            QTextTableCell qcell = qtable->cellAt(r, c);
            QTextTableCellFormat cellFormat = qcell.format().toTableCellFormat();
            cellFormat.setLeftPadding(table.cellPaddingLeft * kPx);
            cellFormat.setRightPadding(table.cellPaddingRight * kPx);
            // The text layout drops the bottom margin of a cell's last paragraph; the space
            // after it becomes the cell's padding instead.
            QTextBlock last = qcell.lastCursorPosition().block();
            if (const double after = last.blockFormat().bottomMargin(); after > 0) {
                QTextCursor lastCursor(last);
                QTextBlockFormat lastFormat = last.blockFormat();
                lastFormat.setBottomMargin(0);
                lastCursor.setBlockFormat(lastFormat);
                cellFormat.setBottomPadding(after);
            }
            if (cell.shading) cellFormat.setBackground(*cell.shading);
            qcell.setFormat(cellFormat);
            const int index = merges.size();
            merges.append({r, c, 1, span});
            for (int k = c; k < c + span; ++k) openMerge[k] = cell.vMerge == TableCell::VMerge::restart ? index : -1;
            c += span;
        }
        for (; c < columns; ++c) openMerge[c] = -1;
    }
    for (const Merge& m : merges) {
        if (m.rowSpan > 1 || m.columnSpan > 1) qtable->mergeCells(m.row, m.column, m.rowSpan, m.columnSpan);
    }
    cursor = qtable->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
}

}  // namespace docx
