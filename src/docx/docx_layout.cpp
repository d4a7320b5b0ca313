#include "docx/docx_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>
#include <limits>

#include "docx/docx_embedded_fonts.h"
#include "docx/docx_text_builder.h"

namespace docx {

namespace {

// Decoded pictures are held to this many pixels on their longer side: plenty for a page at 4x
// zoom, and a huge picture cannot take the memory.
constexpr int kMaxImageSide = 2400;
constexpr double kNearText = 8.0;
// The text documents are in pixels of 96 dpi; everything outside is in points.
constexpr double kPx = TextBuilder::kPixelsPerPoint;
constexpr double kPt = 1.0 / kPx;

QRectF toPoints(const QRectF& r) { return QRectF(r.x() * kPt, r.y() * kPt, r.width() * kPt, r.height() * kPt); }

QImage decodeImage(const QByteArray& data) {
    if (data.isEmpty()) return {};
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return {};
    if (std::max(size.width(), size.height()) > kMaxImageSide) {
        reader.setScaledSize(size.scaled(kMaxImageSide, kMaxImageSide, Qt::KeepAspectRatio));
    }
    QImage image = reader.read();
    return image;
}

QString visibleText(QString text) {
    text.replace(QChar::LineSeparator, QLatin1Char(' '));
    text.replace(QChar::ObjectReplacementCharacter, QLatin1Char(' '));
    text.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    return text;
}

// Footnotes go after the body, under a short rule.
void appendFootnotes(Document& doc) {
    if (!doc.footnotes.isEmpty()) {
        QList<Block>& blocks = doc.sections.last().blocks;
        auto rule = std::make_shared<Paragraph>();
        rule->format.spaceBefore = 12;
        Inline line;
        line.text = QStringLiteral("\u2014\u2014\u2014\u2014\u2014");
        rule->inlines.append(line);
        blocks.append(Block{rule, nullptr});
        for (int i = 0; i < doc.footnotes.size(); ++i) {
            QList<Block> note = doc.footnotes.at(i);
            if (!note.isEmpty() && note.first().paragraph) {
                auto first = std::make_shared<Paragraph>(*note.first().paragraph);
                first->listLabel = QString::number(i + 1);
                note.first().paragraph = first;
            }
            blocks.append(note);
        }
        doc.footnotes.clear();
    }
}

}  // namespace

// Paragraphs (and tables) are built into a section's text document this many at a time, just
// ahead of the layout: the first page does not wait for the whole document to be built.
constexpr qsizetype kBuildChunk = 24;

struct Layout::SectionLayout {
    const Section* section = nullptr;
    std::unique_ptr<QTextDocument> text;
    QTextCursor end;     // where the next built blocks go
    qsizetype built = 0;  // model blocks in the text document
    int registered = 0;   // text blocks numbered in m_blocks
    int firstPage = 0;
    int pageCount = 1;
};

struct Layout::LineRef {
    int section = 0;
    int block = 0;  // block number in the section's document
    int line = 0;
    int textStart = 0;  // in the block
    int textLength = 0;
    int pageOffset = 0;  // in the page's text
    QRectF rect;         // on the page, points
    double offsetX = 0;  // the block's left in the document, pixels
};

Layout::~Layout() {
    // The documents go before the fonts they use.
    m_sections.clear();
    m_builder.reset();
    m_fonts.reset();
}

std::unique_ptr<Layout> Layout::create(Document document) {
    std::unique_ptr<Layout> layout = prepare(std::move(document));
    while (layout->layOutMore(std::numeric_limits<int>::max(), std::numeric_limits<int>::max())) {
    }
    return layout;
}

std::unique_ptr<Layout> Layout::prepare(Document document) {
    std::unique_ptr<Layout> layout(new Layout());
    layout->m_document = std::move(document);
    Document& doc = layout->m_document;
    layout->m_empty = doc.isEmpty();
    layout->m_fonts = std::make_unique<EmbeddedFontSet>(doc.fonts);
    doc.fonts.clear();
    for (const QByteArray& data : doc.imageData) layout->m_images.append(decodeImage(data));
    doc.imageData.clear();
    layout->m_device = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(96.0 / 0.0254);
    layout->m_device->setDotsPerMeterX(dotsPerMeter);
    layout->m_device->setDotsPerMeterY(dotsPerMeter);

    if (doc.sections.isEmpty()) doc.sections.append(Section{});
    appendFootnotes(doc);

    layout->m_builder = std::make_unique<TextBuilder>(layout->m_images, layout->m_fonts.get(), doc);
    for (const Section& section : doc.sections) {
        auto s = std::make_unique<SectionLayout>();
        s->section = &section;
        s->text = layout->m_builder->build({}, layout->m_device.get(), 0);
        s->text->setPageSize(section.pageSize * kPx);
        QTextFrameFormat root = s->text->rootFrame()->frameFormat();
        root.setLeftMargin(section.margins.left() * kPx);
        root.setRightMargin(section.margins.right() * kPx);
        root.setTopMargin(section.margins.top() * kPx);
        root.setBottomMargin(section.margins.bottom() * kPx);
        s->text->rootFrame()->setFrameFormat(root);
        s->end = QTextCursor(s->text.get());
        s->end.movePosition(QTextCursor::End);
        s->pageCount = 0;  // known once the section is laid out
        layout->m_sections.push_back(std::move(s));
    }
    return layout;
}

void Layout::buildMore(int si) {
    SectionLayout& s = *m_sections[si];
    const QList<Block>& blocks = s.section->blocks;
    const qsizetype end = std::min(s.built + kBuildChunk, blocks.size());
    // One edit: the text document lays the new part out once, not at every insert.
    s.end.beginEditBlock();
    m_builder->insertRange(s.end, blocks, s.built, end, {}, 0);
    s.end.endEditBlock();
    s.built = end;
    registerBlocks(si);
}

void Layout::registerBlocks(int si) {
    SectionLayout& s = *m_sections[si];
    const int count = s.text->blockCount();
    for (; s.registered < count; ++s.registered) m_blocks.emplace_back(si, s.registered);
}

bool Layout::layOutMore(int pages, int blocks) {
    const qint64 target = qint64(m_pageCount) + pages;
    int done = 0;
    while (!complete() && m_pageCount < target && done < blocks) {
        SectionLayout& s = *m_sections[m_nextSection];
        const QTextBlock block = s.text->findBlockByNumber(m_nextBlock);
        // The last block may still take the text of the next one built: build on first.
        if (s.built < s.section->blocks.size() && (!block.isValid() || !block.next().isValid())) {
            buildMore(m_nextSection);
            continue;
        }
        registerBlocks(m_nextSection);
        if (block.isValid()) {
            indexBlock(m_nextSection, block);
            ++m_nextBlock;
            ++m_nextGlobalBlock;
            ++done;
            continue;
        }
        // The section is laid out: its page count is final, and a line filed past its last page
        // (it cannot really be) joins that page.
        s.pageCount = std::max(1, s.text->documentLayout()->pageCount());
        const int end = s.firstPage + s.pageCount;
        if (int(m_pageLines.size()) < end) m_pageLines.resize(end);
        for (int page = end; page < int(m_pageLines.size()); ++page) {
            auto& last = m_pageLines[end - 1];
            last.insert(last.end(), m_pageLines[page].begin(), m_pageLines[page].end());
        }
        m_pageLines.resize(end);
        if (int(m_pageRules.size()) < end) m_pageRules.resize(end);
        for (int page = end; page < int(m_pageRules.size()); ++page) {
            auto& last = m_pageRules[end - 1];
            last.insert(last.end(), m_pageRules[page].begin(), m_pageRules[page].end());
        }
        m_pageRules.resize(end);
        publishPages(end);
        ++m_nextSection;
        m_nextBlock = 0;
        if (!complete()) m_sections[m_nextSection]->firstPage = end;
    }
    return !complete();
}

void Layout::indexBlock(int si, const QTextBlock& block) {
    const SectionLayout& s = *m_sections[si];
    const double pageHeight = s.section->pageSize.height() * kPx;
    // Lays the document out as far as this paragraph, and no further.
    const QRectF blockRect = s.text->documentLayout()->blockBoundingRect(block);
    QTextLayout* lines = block.layout();
    for (int li = 0; li < lines->lineCount(); ++li) {
        const QTextLine line = lines->lineAt(li);
        QRectF rect = line.naturalTextRect().translated(blockRect.topLeft());
        const int local = std::max(0, int(std::floor(rect.center().y() / pageHeight)));
        const int pageIndex = s.firstPage + local;
        rect.translate(0, -local * pageHeight);
        if (int(m_pageLines.size()) <= pageIndex) m_pageLines.resize(pageIndex + 1);
        LineRef ref;
        ref.section = si;
        ref.block = block.blockNumber();
        ref.line = li;
        ref.textStart = line.textStart();
        ref.textLength = line.textLength();
        ref.rect = toPoints(rect);
        ref.offsetX = blockRect.left();
        m_pageLines[pageIndex].push_back(ref);
    }
    const QVariant borders = block.blockFormat().property(TextBuilder::kBordersProperty);
    if (borders.isValid()) addBorders(si, block, blockRect, borders.toInt());
    // Nothing after this paragraph comes above its top (cells of a row share theirs), so the
    // pages above it are final.
    const int above = s.firstPage + std::max(0, int(std::floor(blockRect.top() / pageHeight)));
    if (above > m_pageCount) publishPages(above);
}

void Layout::addBorders(int si, const QTextBlock& block, const QRectF& blockRect, int tag) {
    const int index = tag / 4 - 1;
    if (index < 0 || index >= m_builder->borders().size()) return;
    const ParagraphBorders& b = m_builder->borders().at(index);
    const bool joinedAbove = tag & 1;
    const bool joinedBelow = tag & 2;
    const QTextLayout* lines = block.layout();
    if (!lines || lines->lineCount() == 0) return;
    const QTextBlockFormat format = block.blockFormat();
    const QTextLine first = lines->lineAt(0);
    const QTextLine last = lines->lineAt(lines->lineCount() - 1);
    // The text's box: lines' x count the indent, the first line's also its own.
    const double textTop = blockRect.top() + first.y();
    const double textBottom = blockRect.top() + last.y() + last.height();
    const double left = blockRect.left() + last.x() - (lines->lineCount() == 1 ? format.textIndent() : 0.0);
    const double right = blockRect.left() + last.x() + last.width();
    const auto shown = [](const std::optional<ParagraphBorder>& side) { return side && side->visible; };
    const auto room = [&](const std::optional<ParagraphBorder>& side) {
        return shown(side) ? (side->space + side->width) * kPx : 0.0;
    };
    const double boxLeft = left - room(b.left);
    const double boxRight = right + room(b.right);
    // A horizontal line `space` away from the text, its middle half its width further.
    const auto across = [&](const ParagraphBorder& side, double y) {
        addRule(si, QLineF(boxLeft, y, boxRight, y), side.width, side.color);
    };
    const std::optional<ParagraphBorder>& above = joinedAbove ? b.between : b.top;
    if (shown(above)) across(*above, textTop - (above->space + above->width / 2) * kPx);
    if (!joinedBelow && shown(b.bottom)) across(*b.bottom, textBottom + (b.bottom->space + b.bottom->width / 2) * kPx);
    // Sides run the text's height and the room of the lines above and below; within a box they
    // reach the neighbours' (through the spacing between them).
    const double top = joinedAbove ? textTop - format.topMargin() : textTop - room(b.top);
    const double bottom = joinedBelow ? textBottom + format.bottomMargin() : textBottom + room(b.bottom);
    if (shown(b.left)) {
        const double x = left - (b.left->space + b.left->width / 2) * kPx;
        addRule(si, QLineF(x, top, x, bottom), b.left->width, b.left->color);
    }
    if (shown(b.right)) {
        const double x = right + (b.right->space + b.right->width / 2) * kPx;
        addRule(si, QLineF(x, top, x, bottom), b.right->width, b.right->color);
    }
}

void Layout::addRule(int si, QLineF line, double width, const QColor& color) {
    const SectionLayout& s = *m_sections[si];
    const double pageHeight = s.section->pageSize.height() * kPx;
    const double top = std::min(line.y1(), line.y2());
    const double bottom = std::max(line.y1(), line.y2());
    const int firstLocal = std::max(0, int(std::floor(top / pageHeight)));
    const int lastLocal = std::max(firstLocal, int(std::floor(bottom / pageHeight)));
    // A side that crosses a page end is drawn in a piece on each page.
    for (int local = firstLocal; local <= lastLocal; ++local) {
        const double pageTop = local * pageHeight;
        QLineF piece = line;
        if (line.y1() != line.y2()) {
            piece.setP1(QPointF(line.x1(), std::max(top, pageTop)));
            piece.setP2(QPointF(line.x2(), std::min(bottom, pageTop + pageHeight)));
        }
        piece.translate(0, -pageTop);
        const int pageIndex = s.firstPage + local;
        if (int(m_pageRules.size()) <= pageIndex) m_pageRules.resize(pageIndex + 1);
        m_pageRules[pageIndex].push_back(
            Rule{QLineF(piece.p1() * kPt, piece.p2() * kPt), width, color});
    }
}

QList<Layout::Rule> Layout::rules(int page) const {
    if (page < 0 || page >= m_pageCount || page >= int(m_pageRules.size())) return {};
    return QList<Rule>(m_pageRules[page].begin(), m_pageRules[page].end());
}

void Layout::publishPages(int count) {
    if (int(m_pageLines.size()) < count) m_pageLines.resize(count);
    // Text offsets in reading order: each line is followed by "\r\n".
    for (int page = m_pageCount; page < count; ++page) {
        int offset = 0;
        for (LineRef& ref : m_pageLines[page]) {
            ref.pageOffset = offset;
            offset += ref.textLength + 2;
        }
    }
    m_pageCount = std::max(m_pageCount, count);
}

int Layout::sectionOfPage(int page, int* localPage) const {
    // Sections not reached by the layout have no pages yet.
    const int last = std::min(m_nextSection, int(m_sections.size()) - 1);
    for (int i = last; i >= 0; --i) {
        if (page >= m_sections[i]->firstPage) {
            *localPage = page - m_sections[i]->firstPage;
            return i;
        }
    }
    *localPage = page;
    return 0;
}

QSizeF Layout::pageSize(int page) const {
    if (page < 0 || page >= m_pageCount) return {};
    int local = 0;
    return m_sections[sectionOfPage(page, &local)]->section->pageSize;
}

void Layout::paint(QPainter& painter, int page) const {
    if (page < 0 || page >= m_pageCount) return;
    int local = 0;
    const SectionLayout& s = *m_sections[sectionOfPage(page, &local)];
    const Section& section = *s.section;
    const QSizeF size = section.pageSize;
    painter.save();
    painter.setClipRect(QRectF(QPointF(0, 0), size));
    painter.scale(kPt, kPt);
    const QSizeF sizePx = size * kPx;
    painter.translate(0, -local * sizePx.height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, local * sizePx.height(), sizePx.width(), sizePx.height());
    context.palette.setColor(QPalette::Text, Qt::black);
    s.text->documentLayout()->draw(&painter, context);
    painter.restore();
    if (page < int(m_pageRules.size())) {
        for (const Rule& rule : m_pageRules[page]) {
            painter.setPen(QPen(rule.color, rule.width, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(rule.line);
        }
    }

    // Header and footer: the first page of a section with a title page has its own; with
    // even-and-odd headers, even pages have theirs.
    const int number = page + 1;
    auto pick = [&](const HeaderFooterSet& set) -> const QList<Block>* {
        if (local == 0 && section.titlePage) return set.hasFirst ? &set.firstBlocks : nullptr;
        if (m_document.evenAndOddHeaders && number % 2 == 0) return set.hasEven ? &set.evenBlocks : nullptr;
        return set.hasDefault ? &set.defaultBlocks : nullptr;
    };
    const double width = size.width() - section.margins.left() - section.margins.right();
    TextBuilder builder(m_images, m_fonts.get(), m_document);
    const TextBuilder::Fields fields{number, m_pageCount};
    if (const QList<Block>* header = pick(section.headers); header && !header->isEmpty()) {
        auto doc = builder.build(*header, m_device.get(), width, fields);
        painter.save();
        painter.translate(section.margins.left(), section.headerDistance);
        painter.scale(kPt, kPt);
        doc->drawContents(&painter);
        painter.restore();
    }
    if (const QList<Block>* footer = pick(section.footers); footer && !footer->isEmpty()) {
        auto doc = builder.build(*footer, m_device.get(), width, fields);
        const double height = doc->documentLayout()->documentSize().height() * kPt;
        painter.save();
        painter.translate(section.margins.left(), size.height() - section.footerDistance - height);
        painter.scale(kPt, kPt);
        doc->drawContents(&painter);
        painter.restore();
    }
}

QImage Layout::render(int page, QSize pixelSize) const {
    if (page < 0 || page >= m_pageCount || pixelSize.isEmpty()) return {};
    QImage image(pixelSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const QSizeF size = pageSize(page);
    painter.scale(pixelSize.width() / size.width(), pixelSize.height() / size.height());
    paint(painter, page);
    return image;
}

const std::vector<Layout::LineRef>& Layout::linesOf(int page) const {
    static const std::vector<LineRef> none;
    if (page < 0 || page >= m_pageCount || page >= int(m_pageLines.size())) return none;
    return m_pageLines[page];
}

Layout::PageText Layout::pageText(int page) const {
    PageText out;
    for (const LineRef& ref : linesOf(page)) {
        const QTextBlock block = m_sections[ref.section]->text->findBlockByNumber(ref.block);
        out.text += visibleText(block.text().mid(ref.textStart, ref.textLength));
        out.text += QStringLiteral("\r\n");
        out.lines.append(ref.rect);
    }
    return out;
}

QList<QRectF> Layout::textBounds(int page, int start, int length) const {
    QList<QRectF> rects;
    const int end = start + length;
    for (const LineRef& ref : linesOf(page)) {
        const int lineStart = ref.pageOffset;
        const int lineEnd = ref.pageOffset + ref.textLength;
        if (end <= lineStart || start >= lineEnd) continue;
        const QTextBlock block = m_sections[ref.section]->text->findBlockByNumber(ref.block);
        const QTextLine line = block.layout()->lineAt(ref.line);
        const int from = std::max(start, lineStart) - lineStart + ref.textStart;
        const int to = std::min(end, lineEnd) - lineStart + ref.textStart;
        const double x1 = (line.cursorToX(from) + ref.offsetX) * kPt;
        const double x2 = (line.cursorToX(to) + ref.offsetX) * kPt;
        rects.append(QRectF(std::min(x1, x2), ref.rect.top(), std::abs(x2 - x1), ref.rect.height()));
    }
    return rects;
}

std::optional<Layout::Hit> Layout::characterAt(int page, QPointF point) const {
    const LineRef* best = nullptr;
    double bestDistance = kNearText;
    for (const LineRef& ref : linesOf(page)) {
        if (ref.textLength == 0) continue;
        const QRectF& r = ref.rect;
        const double dx = std::max({r.left() - point.x(), 0.0, point.x() - r.right()});
        const double dy = std::max({r.top() - point.y(), 0.0, point.y() - r.bottom()});
        const double distance = std::hypot(dx, dy);
        if (distance <= bestDistance) {
            bestDistance = distance;
            best = &ref;
            if (distance == 0) break;
        }
    }
    if (!best) return std::nullopt;
    const QTextBlock block = m_sections[best->section]->text->findBlockByNumber(best->block);
    const QTextLine line = block.layout()->lineAt(best->line);
    const double offsetX = best->offsetX;
    int cursor = line.xToCursor(point.x() * kPx - offsetX, QTextLine::CursorOnCharacter);
    cursor = std::clamp(cursor, best->textStart, best->textStart + best->textLength - 1);
    Hit hit;
    hit.index = best->pageOffset + cursor - best->textStart;
    const double x1 = (line.cursorToX(cursor) + offsetX) * kPt;
    const double x2 = (line.cursorToX(cursor + 1) + offsetX) * kPt;
    hit.box = QRectF(std::min(x1, x2), best->rect.top(), std::max(1.0, std::abs(x2 - x1)), best->rect.height());
    return hit;
}

QStringList Layout::blockTexts(int first) const {
    QStringList out;
    const int end = std::min(m_nextGlobalBlock, int(m_blocks.size()));
    for (int i = std::max(first, 0); i < end; ++i) {
        const auto [section, number] = m_blocks[i];
        out.append(visibleText(m_sections[section]->text->findBlockByNumber(number).text()));
    }
    return out;
}

QStringList Layout::blockTextsOf(Document document) {
    if (document.sections.isEmpty()) document.sections.append(Section{});
    appendFootnotes(document);
    const QList<QImage> noImages;
    TextBuilder builder(noImages, nullptr, document);
    QStringList out;
    for (const Section& section : document.sections) {
        const std::unique_ptr<QTextDocument> text = builder.build(section.blocks, nullptr, 0);
        for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
            out.append(visibleText(block.text()));
        }
    }
    return out;
}

QList<Layout::Match> Layout::blockRange(int blockIndex, int start, int length) const {
    QList<Match> out;
    if (blockIndex < 0 || blockIndex >= int(m_blocks.size()) || !isLaidOut(blockIndex)) return out;
    const auto [si, number] = m_blocks[blockIndex];
    const SectionLayout& s = *m_sections[si];
    const QTextBlock block = s.text->findBlockByNumber(number);
    const QRectF blockRect = s.text->documentLayout()->blockBoundingRect(block);
    const double pageHeight = s.section->pageSize.height() * kPx;
    QTextLayout* lines = block.layout();
    for (int li = 0; li < lines->lineCount(); ++li) {
        const QTextLine line = lines->lineAt(li);
        const int from = std::max(start, line.textStart());
        const int to = std::min(start + length, line.textStart() + line.textLength());
        if (from >= to) continue;
        const double x1 = line.cursorToX(from);
        const double x2 = line.cursorToX(to);
        QRectF rect(blockRect.left() + std::min(x1, x2), blockRect.top() + line.y(), std::abs(x2 - x1), line.height());
        int local = std::max(0, int(std::floor(rect.center().y() / pageHeight)));
        if (s.pageCount > 0) local = std::min(local, s.pageCount - 1);
        // A line on a page not final yet is not there yet.
        if (s.firstPage + local >= m_pageCount) continue;
        out.append({s.firstPage + local, toPoints(rect.translated(0, -local * pageHeight))});
    }
    return out;
}

std::optional<Layout::Located> Layout::locate(const QString& text) const {
    const QStringList blocks = blockTexts();
    for (int i = 0; i < blocks.size(); ++i) {
        const int at = blocks.at(i).indexOf(text);
        if (at < 0) continue;
        const QList<Match> where = blockRange(i, at, text.size());
        if (where.isEmpty()) continue;
        const auto [si, number] = m_blocks[i];
        const QTextBlock block = m_sections[si]->text->findBlockByNumber(number);
        QTextCharFormat format;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.position() - block.position() <= at &&
                at < fragment.position() - block.position() + fragment.length()) {
                format = fragment.charFormat();
            }
        }
        return Located{where.first().page, where.first().rect, format.font()};
    }
    return std::nullopt;
}

QStringList Layout::embeddedFamilies() const { return m_fonts ? m_fonts->families() : QStringList(); }

}  // namespace docx
