#pragma once

#include <QColor>
#include <QIconEngine>

#include "core/theme/material_icon.h"

// Renders one icon-font glyph at the size and device pixel ratio asked for, so icons stay crisp
// on high-density screens. Made by IconFont::icon.
class GlyphIconEngine : public QIconEngine {
public:
    GlyphIconEngine(MaterialIcon icon, const QColor& color, int pixelSize);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    QColor colorFor(QIcon::Mode mode) const;

    MaterialIcon m_icon;
    QColor m_color;
    int m_pixelSize;
};
