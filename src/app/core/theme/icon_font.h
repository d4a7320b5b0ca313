#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRectF>
#include <QString>

#include "core/theme/material_icon.h"

class QPainter;

// Draws Material icons from the icon font. UI thread only (fonts and pixmaps are GUI objects).
class IconFont {
public:
    // The family of the icon font, registered on first use.
    static QString family();
    // The icon font at a pixel size; font merging is off so a missing glyph never shows as text.
    static QFont font(qreal pixelSize);
    // The icon as one character of the icon font (the filled pin for `pushPinOutlined`).
    static QString glyph(MaterialIcon icon);
    // An icon drawn on demand at whatever size and device pixel ratio a widget asks for;
    // `pixelSize` is its natural size. Disabled mode draws the colour at 38% opacity.
    static QIcon icon(MaterialIcon icon, const QColor& color, int pixelSize = 24);
    // Draws the icon centred in `rect`, sized to the smaller side.
    static void paint(QPainter* painter, const QRectF& rect, MaterialIcon icon,
                      const QColor& color);
};
