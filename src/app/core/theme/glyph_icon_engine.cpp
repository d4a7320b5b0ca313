#include "core/theme/glyph_icon_engine.h"

#include <QPainter>
#include <QPixmap>

#include "core/theme/icon_font.h"

namespace {
// Material's opacity for disabled content.
constexpr qreal kDisabledOpacity = 0.38;
}  // namespace

GlyphIconEngine::GlyphIconEngine(MaterialIcon icon, const QColor& color, int pixelSize)
    : m_icon(icon), m_color(color), m_pixelSize(pixelSize) {}

QColor GlyphIconEngine::colorFor(QIcon::Mode mode) const {
    QColor color = m_color;
    if (mode == QIcon::Disabled) {
        color.setAlphaF(color.alphaF() * kDisabledOpacity);
    }
    return color;
}

void GlyphIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) {
    IconFont::paint(painter, rect, m_icon, colorFor(mode));
}

QPixmap GlyphIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return scaledPixmap(size, mode, state, 1.0);
}

QPixmap GlyphIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State,
                                      qreal scale) {
    // `size` is in device pixels here; the pixmap reports its logical size through the ratio.
    if (size.isEmpty()) {
        return {};
    }
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    pixmap.setDevicePixelRatio(scale);
    QPainter painter(&pixmap);
    IconFont::paint(&painter, QRectF(QPointF(0, 0), QSizeF(size) / scale), m_icon, colorFor(mode));
    return pixmap;
}

QSize GlyphIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    return size;
}

QList<QSize> GlyphIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    return {QSize(m_pixelSize, m_pixelSize)};
}

QIconEngine* GlyphIconEngine::clone() const {
    return new GlyphIconEngine(m_icon, m_color, m_pixelSize);
}

QString GlyphIconEngine::key() const {
    return QStringLiteral("velmora-glyph");
}
