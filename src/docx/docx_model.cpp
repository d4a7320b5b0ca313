#include "docx/docx_model.h"

namespace docx {

namespace {

template <typename T>
void take(std::optional<T>& mine, const std::optional<T>& over) {
    if (over) mine = over;
}

bool blocksEmpty(const QList<Block>& blocks) {
    for (const Block& block : blocks) {
        if (block.table) return false;
        if (block.paragraph && (!block.paragraph->inlines.isEmpty() || !block.paragraph->listLabel.isEmpty())) {
            for (const Inline& in : block.paragraph->inlines) {
                if (in.kind != Inline::Kind::text || !in.text.trimmed().isEmpty()) return false;
            }
        }
    }
    return true;
}

}  // namespace

void RunFormat::mergeFrom(const RunFormat& o) {
    take(bold, o.bold);
    take(italic, o.italic);
    take(strike, o.strike);
    take(caps, o.caps);
    take(hidden, o.hidden);
    take(underline, o.underline);
    take(sizePt, o.sizePt);
    take(color, o.color);
    take(highlight, o.highlight);
    take(font, o.font);
    take(verticalAlign, o.verticalAlign);
}

void ParagraphFormat::mergeFrom(const ParagraphFormat& o) {
    take(alignment, o.alignment);
    take(spaceBefore, o.spaceBefore);
    take(spaceAfter, o.spaceAfter);
    if (o.lineMultiple || o.lineExact) {
        lineMultiple = o.lineMultiple;
        lineExact = o.lineExact;
    }
    take(indentLeft, o.indentLeft);
    take(indentRight, o.indentRight);
    take(indentFirst, o.indentFirst);
    take(keepWithNext, o.keepWithNext);
    take(contextualSpacing, o.contextualSpacing);
    take(pageBreakBefore, o.pageBreakBefore);
    take(shading, o.shading);
    take(borders.top, o.borders.top);
    take(borders.bottom, o.borders.bottom);
    take(borders.left, o.borders.left);
    take(borders.right, o.borders.right);
    take(borders.between, o.borders.between);
    take(outlineLevel, o.outlineLevel);
    take(numId, o.numId);
    take(numLevel, o.numLevel);
}

bool ParagraphBorders::any() const {
    for (const auto* side : {&top, &bottom, &left, &right, &between}) {
        if (*side && (*side)->visible) return true;
    }
    return false;
}

bool Document::isEmpty() const {
    for (const Section& section : sections) {
        if (!blocksEmpty(section.blocks)) return false;
    }
    return true;
}

}  // namespace docx
