#include "core/theme/icon_font.h"

#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include "core/theme/glyph_icon_engine.h"

namespace {

const char* const kFontFile =
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
const char* const kFontFamily = "Material Icons";

// Stroke of an outlined icon, relative to the icon size (2 px at 24 px, as the outlined set).
constexpr qreal kOutlineWidthRatio = 2.0 / 24.0;

QString registerFamily() {
    const QString path = qEnvironmentVariable("VELMORA_ICON_FONT", QString::fromLatin1(kFontFile));
    if (QFile::exists(path)) {
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty()) {
            return families.first();
        }
    }
    return QString::fromLatin1(kFontFamily);
}

}  // namespace

QString IconFont::family() {
    static const QString registered = registerFamily();
    return registered;
}

QFont IconFont::font(qreal pixelSize) {
    QFont font(family());
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QString IconFont::glyph(MaterialIcon icon) {
    if (icon == MaterialIcon::pushPinOutlined) {
        icon = MaterialIcon::pushPin;
    }
    return QString(QChar(static_cast<char16_t>(icon)));
}

QIcon IconFont::icon(MaterialIcon icon, const QColor& color, int pixelSize) {
    return QIcon(new GlyphIconEngine(icon, color, pixelSize));
}

void IconFont::paint(QPainter* painter, const QRectF& rect, MaterialIcon icon,
                     const QColor& color) {
    const qreal size = qMin(rect.width(), rect.height());
    if (size <= 0 || !painter) {
        return;
    }
    const QFont iconFont = font(size);
    // The glyphs are designed on an em square: centre that square, not the inked shape.
    const QFontMetricsF metrics(iconFont);
    const QPointF baseline(rect.center().x() - metrics.horizontalAdvance(glyph(icon)) / 2.0,
                           rect.center().y() + (metrics.ascent() - metrics.descent()) / 2.0);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    if (icon == MaterialIcon::pushPinOutlined) {
        QPainterPath shape;
        shape.addText(baseline, iconFont, glyph(icon));
        QPainterPathStroker stroker;
        // Twice the width, kept inside the shape, so the outline never grows past the glyph.
        stroker.setWidth(2 * kOutlineWidthRatio * size);
        stroker.setJoinStyle(Qt::RoundJoin);
        painter->fillPath(stroker.createStroke(shape).intersected(shape), color);
    } else {
        painter->setFont(iconFont);
        painter->setPen(color);
        painter->drawText(baseline, glyph(icon));
    }
    painter->restore();
}
