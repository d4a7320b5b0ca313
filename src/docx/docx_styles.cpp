#include "docx/docx_styles.h"

#include <QList>
#include <QSet>
#include <QXmlStreamReader>

#include "docx/docx_xml.h"

namespace docx {

std::optional<Border> readTableBorders(QXmlStreamReader& reader) {
    std::optional<Border> found;
    while (reader.readNextStartElement()) {
        const QString val = xml::attr(reader, QLatin1StringView("val"));
        if (!found && !val.isEmpty() && val != QLatin1String("none") && val != QLatin1String("nil")) {
            Border border;
            border.visible = true;
            bool ok = false;
            const double eighths = xml::attr(reader, QLatin1StringView("sz")).toDouble(&ok);
            border.width = ok ? std::clamp(eighths / 8.0, 0.25, 6.0) : 0.5;
            if (auto c = xml::hexColor(xml::attr(reader, QLatin1StringView("color")))) border.color = *c;
            found = border;
        }
        reader.skipCurrentElement();
    }
    return found;
}

void TableCondition::mergeFrom(const TableCondition& over) {
    paragraph.mergeFrom(over.paragraph);
    run.mergeFrom(over.run);
    if (over.shading) shading = over.shading;
}

namespace {

std::optional<TablePart> tablePartOf(const QString& type) {
    if (type == QLatin1String("firstRow")) return TablePart::firstRow;
    if (type == QLatin1String("lastRow")) return TablePart::lastRow;
    if (type == QLatin1String("firstCol")) return TablePart::firstColumn;
    if (type == QLatin1String("lastCol")) return TablePart::lastColumn;
    if (type == QLatin1String("band1Horz")) return TablePart::band1Horizontal;
    if (type == QLatin1String("band2Horz")) return TablePart::band2Horizontal;
    return std::nullopt;
}

// A w:tcPr's shading, read to its end.
std::optional<QColor> readCellShading(QXmlStreamReader& reader) {
    std::optional<QColor> shading;
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("shd")) shading = xml::hexColor(xml::attr(reader, QLatin1StringView("fill")));
        reader.skipCurrentElement();
    }
    return shading;
}

}  // namespace

void Styles::read(QXmlStreamReader& reader) {
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement()) continue;
        const auto name = reader.name();
        if (name == QLatin1String("rPrDefault")) {
            while (reader.readNextStartElement()) {
                if (reader.name() == QLatin1String("rPr")) m_defaultRun = xml::readRunFormat(reader);
                else reader.skipCurrentElement();
            }
        } else if (name == QLatin1String("pPrDefault")) {
            while (reader.readNextStartElement()) {
                if (reader.name() == QLatin1String("pPr")) m_defaultParagraph = xml::readParagraphFormat(reader, nullptr, nullptr);
                else reader.skipCurrentElement();
            }
        } else if (name == QLatin1String("style")) {
            const QString id = xml::attr(reader, QLatin1StringView("styleId"));
            const QString type = xml::attr(reader, QLatin1StringView("type"));
            if (type == QLatin1String("paragraph") && xml::attr(reader, QLatin1StringView("default")) == QLatin1String("1")) {
                m_defaultParagraphStyle = id;
            }
            Style style;
            while (reader.readNextStartElement()) {
                const auto child = reader.name();
                if (child == QLatin1String("basedOn")) {
                    style.basedOn = xml::attr(reader, QLatin1StringView("val"));
                    reader.skipCurrentElement();
                } else if (child == QLatin1String("pPr")) {
                    style.paragraph = xml::readParagraphFormat(reader, nullptr, nullptr);
                } else if (child == QLatin1String("rPr")) {
                    style.run = xml::readRunFormat(reader);
                } else if (child == QLatin1String("tblPr")) {
                    while (reader.readNextStartElement()) {
                        if (reader.name() == QLatin1String("tblBorders")) style.tableBorder = readTableBorders(reader);
                        else reader.skipCurrentElement();
                    }
                } else if (child == QLatin1String("tcPr")) {
                    style.cellShading = readCellShading(reader);
                } else if (child == QLatin1String("tblStylePr")) {
                    const auto part = tablePartOf(xml::attr(reader, QLatin1StringView("type")));
                    TableCondition condition;
                    while (reader.readNextStartElement()) {
                        const auto inner = reader.name();
                        if (inner == QLatin1String("pPr")) condition.paragraph = xml::readParagraphFormat(reader, nullptr, nullptr);
                        else if (inner == QLatin1String("rPr")) condition.run = xml::readRunFormat(reader);
                        else if (inner == QLatin1String("tcPr")) condition.shading = readCellShading(reader);
                        else reader.skipCurrentElement();
                    }
                    if (part) style.conditions.insert(int(*part), condition);
                } else {
                    reader.skipCurrentElement();
                }
            }
            if (!id.isEmpty()) m_styles.insert(id, style);
        }
    }
}

template <typename F>
void Styles::walk(const QString& styleId, F visit) const {
    // Ancestors first, so that each descendant's settings win.
    QList<const Style*> chain;
    QSet<QString> seen;
    QString id = styleId;
    while (!id.isEmpty() && !seen.contains(id) && chain.size() < kMaxDepth) {
        const auto it = m_styles.find(id);
        if (it == m_styles.end()) break;
        seen.insert(id);
        chain.prepend(&*it);
        id = it->basedOn;
    }
    for (const Style* style : chain) visit(*style);
}

ParagraphFormat Styles::paragraphFormat(const QString& styleId) const {
    ParagraphFormat f;
    walk(styleId.isEmpty() || !m_styles.contains(styleId) ? m_defaultParagraphStyle : styleId,
         [&](const Style& s) { f.mergeFrom(s.paragraph); });
    return f;
}

RunFormat Styles::paragraphRunFormat(const QString& styleId) const {
    RunFormat f;
    walk(styleId.isEmpty() || !m_styles.contains(styleId) ? m_defaultParagraphStyle : styleId,
         [&](const Style& s) { f.mergeFrom(s.run); });
    return f;
}

RunFormat Styles::characterFormat(const QString& styleId) const {
    RunFormat f;
    walk(styleId, [&](const Style& s) { f.mergeFrom(s.run); });
    return f;
}

std::optional<Border> Styles::tableBorder(const QString& styleId) const {
    std::optional<Border> border;
    walk(styleId, [&](const Style& s) {
        if (s.tableBorder) border = s.tableBorder;
    });
    return border;
}

ParagraphFormat Styles::tableParagraphFormat(const QString& styleId) const {
    ParagraphFormat f;
    walk(styleId, [&](const Style& s) { f.mergeFrom(s.paragraph); });
    return f;
}

RunFormat Styles::tableRunFormat(const QString& styleId) const {
    RunFormat f;
    walk(styleId, [&](const Style& s) { f.mergeFrom(s.run); });
    return f;
}

TableCondition Styles::tableCondition(const QString& styleId, std::optional<TablePart> part) const {
    TableCondition condition;
    walk(styleId, [&](const Style& s) {
        if (!part) {
            if (s.cellShading) condition.shading = s.cellShading;
        } else if (const auto it = s.conditions.find(int(*part)); it != s.conditions.end()) {
            condition.mergeFrom(*it);
        }
    });
    return condition;
}

std::optional<QString> Styles::numberingOf(const QString& styleId) const {
    std::optional<QString> numId;
    walk(styleId, [&](const Style& s) {
        if (s.paragraph.numId) numId = s.paragraph.numId;
    });
    return numId;
}

}  // namespace docx
