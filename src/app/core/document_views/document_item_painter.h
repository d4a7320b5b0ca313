#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

#include "core/theme/theme_colors.h"
#include "core/documents/document_type.h"

class QPainter;

// Drawing pieces shared by the list tile and the grid card.
class DocumentItemPainter {
public:
    // The type icon in its colour on a rounded square tinted with that colour.
    static void paintTypeBadge(QPainter* painter, const QRectF& square, DocumentType type,
                               qreal iconSize, qreal radius);
    // Three vertical dots, on a round highlight while hovered.
    static void paintMoreButton(QPainter* painter, const QRectF& rect, qreal iconSize, bool hovered,
                                const ThemeColors& colors);
    // The pin and bookmark markers that apply, right-aligned so the last ends at `right`,
    // centred on `centreY`; returns the left edge of what was drawn (`right` if nothing).
    static qreal paintMarkers(QPainter* painter, qreal right, qreal centreY, qreal iconSize,
                              qreal gap, bool pinned, bool bookmarked, const ThemeColors& colors);
    // Hover, selection and keyboard focus over `shape` (a rounded rectangle).
    static void paintStateLayer(QPainter* painter, const QRectF& shape, qreal radius, bool hovered,
                                bool selected, bool focused, const ThemeColors& colors);
    // One line of `text` in `rect`, cut with an ellipsis when too long.
    static void paintElidedText(QPainter* painter, const QRectF& rect, const QString& text,
                                const QFont& font, const QColor& color, Qt::Alignment alignment);
    // `base` at a pixel size and weight.
    static QFont sizedFont(const QFont& base, int pixelSize, QFont::Weight weight);
    static QColor withAlpha(const QColor& color, qreal alpha);
};
