#include "core/document_views/document_item_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "core/document_views/document_type_style.h"
#include "core/theme/icon_font.h"

namespace {

constexpr qreal kBadgeTint = 0.14;
constexpr qreal kHoverAlpha = 0.06;
constexpr qreal kSelectedAlpha = 0.18;
constexpr qreal kFocusWidth = 1.5;

}  // namespace

void DocumentItemPainter::paintTypeBadge(QPainter* painter, const QRectF& square, DocumentType type,
                                         qreal iconSize, qreal radius) {
    const QColor color = DocumentTypeStyle::color(type);
    painter->setPen(Qt::NoPen);
    painter->setBrush(withAlpha(color, kBadgeTint));
    painter->drawRoundedRect(square, radius, radius);
    const QRectF icon(square.center() - QPointF(iconSize, iconSize) / 2,
                      QSizeF(iconSize, iconSize));
    IconFont::paint(painter, icon, DocumentTypeStyle::icon(type), color);
}

void DocumentItemPainter::paintMoreButton(QPainter* painter, const QRectF& rect, qreal iconSize,
                                          bool hovered, const ThemeColors& colors) {
    if (hovered) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(withAlpha(colors.onSurface, 0.10));
        painter->drawEllipse(rect);
    }
    const QRectF icon(rect.center() - QPointF(iconSize, iconSize) / 2, QSizeF(iconSize, iconSize));
    IconFont::paint(painter, icon, MaterialIcon::moreVert,
                    hovered ? colors.onSurface : colors.textMuted);
}

qreal DocumentItemPainter::paintMarkers(QPainter* painter, qreal right, qreal centreY,
                                        qreal iconSize, qreal gap, bool pinned, bool bookmarked,
                                        const ThemeColors& colors) {
    qreal x = right;
    const auto paintOne = [&](MaterialIcon icon) {
        const QRectF rect(x - iconSize, centreY - iconSize / 2, iconSize, iconSize);
        IconFont::paint(painter, rect, icon, colors.accentText);
        x -= iconSize + gap;
    };
    // Read left to right: pin, then bookmark.
    if (bookmarked) {
        paintOne(MaterialIcon::bookmark);
    }
    if (pinned) {
        paintOne(MaterialIcon::pushPin);
    }
    return x == right ? right : x + gap;
}

void DocumentItemPainter::paintStateLayer(QPainter* painter, const QRectF& shape, qreal radius,
                                          bool hovered, bool selected, bool focused,
                                          const ThemeColors& colors) {
    painter->setPen(Qt::NoPen);
    if (selected) {
        painter->setBrush(withAlpha(colors.primary, kSelectedAlpha));
        painter->drawRoundedRect(shape, radius, radius);
    }
    if (hovered) {
        painter->setBrush(withAlpha(colors.onSurface, kHoverAlpha));
        painter->drawRoundedRect(shape, radius, radius);
    }
    if (focused) {
        const qreal inset = kFocusWidth / 2;
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(colors.primary, kFocusWidth));
        painter->drawRoundedRect(shape.adjusted(inset, inset, -inset, -inset), radius - inset,
                                 radius - inset);
    }
}

void DocumentItemPainter::paintElidedText(QPainter* painter, const QRectF& rect,
                                          const QString& text, const QFont& font,
                                          const QColor& color, Qt::Alignment alignment) {
    const QFontMetricsF metrics(font);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, rect.width());
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(rect, int(alignment | Qt::TextSingleLine), shown);
}

QFont DocumentItemPainter::sizedFont(const QFont& base, int pixelSize, QFont::Weight weight) {
    QFont font(base);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QColor DocumentItemPainter::withAlpha(const QColor& color, qreal alpha) {
    QColor result(color);
    result.setAlphaF(float(color.alphaF() * alpha));
    return result;
}
