#include "features/reader/selection/pdf_selection_resolver.h"

#include <algorithm>

namespace {

constexpr double kInset = 0.25;

double distanceSquared(const QRectF& rect, QPointF point) {
    const double dx = std::max({rect.left() - point.x(), 0.0, point.x() - rect.right()});
    const double dy = std::max({rect.top() - point.y(), 0.0, point.y() - rect.bottom()});
    return dx * dx + dy * dy;
}

bool isWordCharacter(QChar c) {
    return c.isLetterOrNumber() || c.isMark() || c == u'_';
}

bool isApostrophe(QChar c) {
    return c == u'\'' || c == QChar(0x2019);
}

// Part of a word: a word character, or an apostrophe between two of them (don't, l'été).
bool inWord(const QString& text, qsizetype i) {
    if (i < 0 || i >= text.size()) {
        return false;
    }
    if (isWordCharacter(text[i])) {
        return true;
    }
    return isApostrophe(text[i]) && i > 0 && i + 1 < text.size() && isWordCharacter(text[i - 1]) &&
           isWordCharacter(text[i + 1]);
}

}  // namespace

bool PdfSelectionResolver::isOverText(const QList<QRectF>& runs, QPointF point) {
    return std::any_of(runs.begin(), runs.end(), [point](const QRectF& run) {
        return run.adjusted(-kTextMargin, -kTextMargin, kTextMargin, kTextMargin).contains(point);
    });
}

std::optional<QPointF> PdfSelectionResolver::snapToText(const QList<QRectF>& runs, QPointF point) {
    std::optional<QPointF> best;
    double bestDistance = 0;
    for (const QRectF& run : runs) {
        if (run.width() <= 0 || run.height() <= 0) {
            continue;
        }
        const double distance = distanceSquared(run, point);
        if (best && distance >= bestDistance) {
            continue;
        }
        const double x = run.width() > 2 * kInset
                             ? std::clamp(point.x(), run.left() + kInset, run.right() - kInset)
                             : run.center().x();
        const double y =
            point.y() >= run.top() && point.y() <= run.bottom() ? point.y() : run.center().y();
        best = QPointF(x, y);
        bestDistance = distance;
    }
    return best;
}

std::pair<int, int> PdfSelectionResolver::wordAt(const QString& text, int index) {
    if (!inWord(text, index)) {
        return {index, index};
    }
    qsizetype start = index;
    while (inWord(text, start - 1)) {
        --start;
    }
    qsizetype end = index + 1;
    while (inWord(text, end)) {
        ++end;
    }
    return {static_cast<int>(start), static_cast<int>(end)};
}

std::optional<int> PdfSelectionResolver::caretAt(const PagedDocument& document,
                                                 const PagedDocument::TextLayout& layout,
                                                 PagePoint at) {
    if (layout.text.isEmpty()) {
        return 0;  // a page without text: its only caret
    }
    const std::optional<QPointF> snapped = snapToText(layout.runs, at.point);
    if (!snapped) {
        return std::nullopt;
    }
    const auto hit = document.characterAt(at.pageIndex, *snapped);
    if (!hit) {
        return std::nullopt;
    }
    // Past the middle of a character, the caret is after it.
    const int caret = hit->index + (snapped->x() > hit->box.center().x() ? 1 : 0);
    return std::clamp(caret, 0, static_cast<int>(layout.text.size()));
}

PdfSelectionResolver::Result PdfSelectionResolver::resolve(
    const PagedDocument& document, const Request& request,
    QHash<int, PdfTextLayoutCache::Layout> layouts) {
    Result result;
    const auto layoutOf = [&](int pageIndex) -> const PagedDocument::TextLayout& {
        auto it = layouts.find(pageIndex);
        if (it == layouts.end() || !*it) {
            auto loaded =
                std::make_shared<const PagedDocument::TextLayout>(document.textLayout(pageIndex));
            result.loaded.insert(pageIndex, loaded);
            it = layouts.insert(pageIndex, std::move(loaded));
        }
        return **it;
    };
    const auto spanOf = [&](int pageIndex, int start, int end) {
        const PagedDocument::TextLayout& layout = layoutOf(pageIndex);
        const int length = static_cast<int>(layout.text.size());
        start = std::clamp(start, 0, length);
        end = std::clamp(end, 0, length);
        if (end <= start) {
            return;
        }
        PdfSelectionSpan span;
        span.pageIndex = pageIndex;
        span.start = start;
        span.end = end;
        span.text = layout.text.mid(start, end - start);
        span.bounds = start == 0 && end == length
                          ? layout.runs
                          : document.textBounds(pageIndex, start, end - start);
        result.spans.append(std::move(span));
    };

    const int pageCount = document.pageCount();
    const auto onDocument = [pageCount](const PagePoint& at) {
        return at.pageIndex >= 0 && at.pageIndex < pageCount;
    };
    if (!onDocument(request.anchor)) {
        return result;
    }
    if (request.kind == Request::Kind::word) {
        const PagedDocument::TextLayout& layout = layoutOf(request.anchor.pageIndex);
        if (!isOverText(layout.runs, request.anchor.point)) {
            return result;
        }
        const auto hit = document.characterAt(request.anchor.pageIndex, request.anchor.point);
        if (hit) {
            const auto [start, end] = wordAt(layout.text, hit->index);
            spanOf(request.anchor.pageIndex, start, end);
        }
        return result;
    }

    result.anchorCaret =
        request.anchorCaret ? request.anchorCaret
                            : caretAt(document, layoutOf(request.anchor.pageIndex), request.anchor);
    if (!result.anchorCaret || !onDocument(request.focus)) {
        return result;
    }
    const std::optional<int> focusCaret =
        caretAt(document, layoutOf(request.focus.pageIndex), request.focus);
    if (!focusCaret) {
        return result;
    }
    std::pair<int, int> first{request.anchor.pageIndex, *result.anchorCaret};
    std::pair<int, int> last{request.focus.pageIndex, *focusCaret};
    if (last < first) {
        std::swap(first, last);
    }
    for (int page = first.first; page <= last.first; ++page) {
        const int start = page == first.first ? first.second : 0;
        const int end =
            page == last.first ? last.second : static_cast<int>(layoutOf(page).text.size());
        spanOf(page, start, end);
    }
    return result;
}
