#pragma once

#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <utility>

#include "features/reader/selection/pdf_selection_span.h"
#include "features/reader/selection/pdf_text_layout_cache.h"

// Turns pointer positions on pages into selected characters. The geometry helpers are pure;
// resolve() loads page text and runs from the document and is meant for a job of its queue.
class PdfSelectionResolver {
public:
    // A place on a page, in points.
    struct PagePoint {
        int pageIndex = 0;
        QPointF point;
    };
    struct Request {
        enum class Kind { range, word };
        Kind kind = Kind::range;
        PagePoint anchor;
        // The anchor's caret once it is known, so later requests of a drag reuse it.
        std::optional<int> anchorCaret;
        PagePoint focus;  // ranges only
    };
    struct Result {
        std::optional<int> anchorCaret;
        QList<PdfSelectionSpan> spans;  // in text order; empty when nothing is selected
        // Layouts the work loaded, to be kept.
        QHash<int, PdfTextLayoutCache::Layout> loaded;
    };

    // How far around its runs a page's text counts as under the pointer (points).
    static constexpr double kTextMargin = 2.0;

    static bool isOverText(const QList<QRectF>& runs, QPointF point);
    // The point moved onto the nearest run of text (0.25 points inside its ends, on its middle
    // line when it was above or below the run); none without runs.
    static std::optional<QPointF> snapToText(const QList<QRectF>& runs, QPointF point);
    // The word around the character at `index`: letters, digits, marks and underscores, with
    // apostrophes inside a word. Empty (start == end) when that character is not part of one.
    static std::pair<int, int> wordAt(const QString& text, int index);

    // Works out the spans of a request. `layouts` holds the layouts kept so far; missing ones are
    // loaded and returned in the result. Any thread.
    static Result resolve(const PagedDocument& document, const Request& request,
                          QHash<int, PdfTextLayoutCache::Layout> layouts);

private:
    static std::optional<int> caretAt(const PagedDocument& document,
                                      const PagedDocument::TextLayout& layout, PagePoint at);
};
