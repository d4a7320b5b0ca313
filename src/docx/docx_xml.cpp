#include "docx/docx_xml.h"

#include <QHash>

#include <algorithm>
#include <functional>

namespace docx::xml {

QString attr(const QXmlStreamReader& reader, QLatin1StringView localName) {
    for (const QXmlStreamAttribute& a : reader.attributes()) {
        if (a.name() == localName) return a.value().toString();
    }
    return {};
}

bool toggle(const QXmlStreamReader& reader) {
    const QString v = attr(reader, QLatin1StringView("val")).toLower();
    return v.isEmpty() || v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("on");
}

std::optional<double> twips(const QXmlStreamReader& reader, QLatin1StringView localName) {
    bool ok = false;
    const double value = attr(reader, localName).toDouble(&ok);
    if (!ok) return std::nullopt;
    return value / 20.0;
}

std::optional<QColor> hexColor(const QString& value) {
    if (value.size() != 6) return std::nullopt;
    QColor color = QColor::fromString(QLatin1Char('#') + value);
    if (!color.isValid()) return std::nullopt;
    return color;
}

std::optional<QColor> highlightColor(const QString& name) {
    static const QHash<QString, QRgb> colors{
        {QStringLiteral("yellow"), 0xFFFF00}, {QStringLiteral("green"), 0x00FF00},
        {QStringLiteral("cyan"), 0x00FFFF},   {QStringLiteral("magenta"), 0xFF00FF},
        {QStringLiteral("blue"), 0x0000FF},   {QStringLiteral("red"), 0xFF0000},
        {QStringLiteral("darkBlue"), 0x000080}, {QStringLiteral("darkCyan"), 0x008080},
        {QStringLiteral("darkGreen"), 0x008000}, {QStringLiteral("darkMagenta"), 0x800080},
        {QStringLiteral("darkRed"), 0x800000}, {QStringLiteral("darkYellow"), 0x808000},
        {QStringLiteral("darkGray"), 0x808080}, {QStringLiteral("lightGray"), 0xC0C0C0},
        {QStringLiteral("black"), 0x000000},  {QStringLiteral("white"), 0xFFFFFF}};
    const auto it = colors.find(name);
    if (it == colors.end()) return std::nullopt;
    return QColor::fromRgb(*it);
}

RunFormat readRunFormat(QXmlStreamReader& reader, QString* styleId) {
    RunFormat f;
    while (reader.readNextStartElement()) {
        const auto name = reader.name();
        if (name == QLatin1String("b")) f.bold = toggle(reader);
        else if (name == QLatin1String("i")) f.italic = toggle(reader);
        else if (name == QLatin1String("strike") || name == QLatin1String("dstrike")) f.strike = toggle(reader);
        else if (name == QLatin1String("caps")) f.caps = toggle(reader);
        else if (name == QLatin1String("vanish")) f.hidden = toggle(reader);
        else if (name == QLatin1String("u")) {
            const QString v = attr(reader, QLatin1StringView("val"));
            f.underline = !v.isEmpty() && v != QLatin1String("none");
        } else if (name == QLatin1String("sz")) {
            bool ok = false;
            const double halfPoints = attr(reader, QLatin1StringView("val")).toDouble(&ok);
            if (ok && halfPoints >= 2 && halfPoints <= 3276) f.sizePt = halfPoints / 2.0;
        } else if (name == QLatin1String("color")) {
            if (auto c = hexColor(attr(reader, QLatin1StringView("val")))) f.color = c;
        } else if (name == QLatin1String("highlight")) {
            if (auto c = highlightColor(attr(reader, QLatin1StringView("val")))) f.highlight = c;
        } else if (name == QLatin1String("shd")) {
            if (auto c = hexColor(attr(reader, QLatin1StringView("fill")))) f.highlight = c;
        } else if (name == QLatin1String("rFonts")) {
            QString font = attr(reader, QLatin1StringView("ascii"));
            if (font.isEmpty()) font = attr(reader, QLatin1StringView("hAnsi"));
            if (font.isEmpty()) {
                const QString theme = attr(reader, QLatin1StringView("asciiTheme"));
                // Theme fonts are named by the document's theme, resolved when the text is built.
                if (theme.startsWith(QLatin1String("major"))) font = QString::fromLatin1(kMajorThemeFont);
                else if (theme.startsWith(QLatin1String("minor"))) font = QString::fromLatin1(kMinorThemeFont);
            }
            if (!font.isEmpty()) f.font = font;
        } else if (name == QLatin1String("vertAlign")) {
            const QString v = attr(reader, QLatin1StringView("val"));
            f.verticalAlign = v == QLatin1String("superscript") ? 1 : v == QLatin1String("subscript") ? 2 : 0;
        } else if (name == QLatin1String("rStyle") && styleId) {
            *styleId = attr(reader, QLatin1StringView("val"));
        }
        reader.skipCurrentElement();
    }
    return f;
}

ParagraphFormat readParagraphFormat(QXmlStreamReader& reader, QString* styleId,
                                    const std::function<void(QXmlStreamReader&)>& child) {
    ParagraphFormat f;
    while (reader.readNextStartElement()) {
        const auto name = reader.name();
        if (name == QLatin1String("pStyle")) {
            if (styleId) *styleId = attr(reader, QLatin1StringView("val"));
        } else if (name == QLatin1String("jc")) {
            const QString v = attr(reader, QLatin1StringView("val"));
            if (v == QLatin1String("center")) f.alignment = Alignment::center;
            else if (v == QLatin1String("right") || v == QLatin1String("end")) f.alignment = Alignment::right;
            else if (v == QLatin1String("both") || v == QLatin1String("distribute")) f.alignment = Alignment::justify;
            else f.alignment = Alignment::left;
        } else if (name == QLatin1String("spacing")) {
            if (auto v = twips(reader, QLatin1StringView("before"))) f.spaceBefore = *v;
            if (auto v = twips(reader, QLatin1StringView("after"))) f.spaceAfter = *v;
            bool ok = false;
            const double line = attr(reader, QLatin1StringView("line")).toDouble(&ok);
            if (ok && line > 0) {
                const QString rule = attr(reader, QLatin1StringView("lineRule"));
                if (rule.isEmpty() || rule == QLatin1String("auto")) {
                    f.lineMultiple = std::clamp(line / 240.0, 0.5, 5.0);
                    f.lineExact.reset();
                } else {
                    f.lineExact = std::clamp(line / 20.0, 1.0, 1000.0);
                    f.lineMultiple.reset();
                }
            }
        } else if (name == QLatin1String("ind")) {
            auto left = twips(reader, QLatin1StringView("left"));
            if (!left) left = twips(reader, QLatin1StringView("start"));
            if (left) f.indentLeft = *left;
            auto right = twips(reader, QLatin1StringView("right"));
            if (!right) right = twips(reader, QLatin1StringView("end"));
            if (right) f.indentRight = *right;
            if (auto v = twips(reader, QLatin1StringView("firstLine"))) f.indentFirst = *v;
            if (auto v = twips(reader, QLatin1StringView("hanging"))) f.indentFirst = -*v;
        } else if (name == QLatin1String("keepNext")) {
            f.keepWithNext = toggle(reader);
        } else if (name == QLatin1String("contextualSpacing")) {
            f.contextualSpacing = toggle(reader);
        } else if (name == QLatin1String("pageBreakBefore")) {
            f.pageBreakBefore = toggle(reader);
        } else if (name == QLatin1String("shd")) {
            if (auto c = hexColor(attr(reader, QLatin1StringView("fill")))) f.shading = c;
        } else if (name == QLatin1String("pBdr")) {
            while (reader.readNextStartElement()) {
                const auto side = reader.name();
                std::optional<ParagraphBorder>* into = nullptr;
                if (side == QLatin1String("top")) into = &f.borders.top;
                else if (side == QLatin1String("bottom")) into = &f.borders.bottom;
                else if (side == QLatin1String("left") || side == QLatin1String("start")) into = &f.borders.left;
                else if (side == QLatin1String("right") || side == QLatin1String("end")) into = &f.borders.right;
                else if (side == QLatin1String("between")) into = &f.borders.between;
                if (into) {
                    ParagraphBorder border;
                    const QString val = attr(reader, QLatin1StringView("val"));
                    border.visible = !val.isEmpty() && val != QLatin1String("none") && val != QLatin1String("nil");
                    bool ok = false;
                    const double eighths = attr(reader, QLatin1StringView("sz")).toDouble(&ok);
                    border.width = ok ? std::clamp(eighths / 8.0, 0.25, 12.0) : 0.5;
                    if (val == QLatin1String("double")) border.width = std::max(border.width * 3, 1.5);
                    const double space = attr(reader, QLatin1StringView("space")).toDouble(&ok);
                    border.space = ok ? std::clamp(space, 0.0, 31.0) : 0.0;
                    if (auto c = hexColor(attr(reader, QLatin1StringView("color")))) border.color = *c;
                    *into = border;
                }
                reader.skipCurrentElement();
            }
            continue;
        } else if (name == QLatin1String("outlineLvl")) {
            bool ok = false;
            const int level = attr(reader, QLatin1StringView("val")).toInt(&ok);
            if (ok) f.outlineLevel = level;
        } else if (name == QLatin1String("numPr")) {
            while (reader.readNextStartElement()) {
                if (reader.name() == QLatin1String("numId")) f.numId = attr(reader, QLatin1StringView("val"));
                else if (reader.name() == QLatin1String("ilvl")) f.numLevel = std::clamp(attr(reader, QLatin1StringView("val")).toInt(), 0, 8);
                reader.skipCurrentElement();
            }
            continue;
        } else if (child && (name == QLatin1String("sectPr") || name == QLatin1String("rPr"))) {
            child(reader);
            continue;
        }
        reader.skipCurrentElement();
    }
    return f;
}

}  // namespace docx::xml
