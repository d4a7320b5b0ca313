#pragma once

#include <QList>
#include <QRectF>
#include <QString>

// The selected characters [start, end) of one page's text (PagedDocument::pageText) and where
// they lie on the page, in points.
struct PdfSelectionSpan {
    int pageIndex = 0;
    int start = 0;
    int end = 0;
    QString text;
    QList<QRectF> bounds;

    friend bool operator==(const PdfSelectionSpan&, const PdfSelectionSpan&) = default;
};
