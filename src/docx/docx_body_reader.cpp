#include "docx/docx_body_reader.h"

#include <QRegularExpression>

#include "docx/docx_reader.h"
#include "docx/docx_xml.h"

namespace docx {

namespace {

constexpr double kEmuPerPoint = 12700.0;
constexpr int kMaxFieldNesting = 32;

bool is(const QXmlStreamReader& reader, const char* name) { return reader.name() == QLatin1StringView(name); }

// "width:120pt;height:3in" -> points; 0 when absent.
double cssLength(const QString& style, const QString& property) {
    static const QRegularExpression pattern(QStringLiteral(R"((^|;)\s*%1\s*:\s*([0-9.]+)\s*(pt|in|cm|mm|px)?)"));
    const QRegularExpression re(pattern.pattern().arg(property));
    const QRegularExpressionMatch m = re.match(style);
    if (!m.hasMatch()) return 0;
    const double value = m.captured(2).toDouble();
    const QString unit = m.captured(3);
    if (unit == QLatin1String("in")) return value * 72;
    if (unit == QLatin1String("cm")) return value * 72 / 2.54;
    if (unit == QLatin1String("mm")) return value * 72 / 25.4;
    if (unit == QLatin1String("px")) return value * 0.75;
    return value;
}

bool decodableImage(const QString& part) {
    const QString lower = part.toLower();
    return lower.endsWith(QLatin1String(".png")) || lower.endsWith(QLatin1String(".jpg")) ||
           lower.endsWith(QLatin1String(".jpeg")) || lower.endsWith(QLatin1String(".gif")) ||
           lower.endsWith(QLatin1String(".bmp"));
}

}  // namespace

BodyReader::BodyReader(Shared& shared, const QString& part) : m_shared(shared), m_part(part) {
    m_rels = shared.package->relationships(part);
}

void BodyReader::readBlocks(QXmlStreamReader& reader, QList<Block>& out, int tableDepth,
                            const SectionHandler* onSection) {
    while (reader.readNextStartElement()) {
        if (is(reader, "p")) {
            bool endsSection = false;
            out.append(Block{readParagraph(reader, onSection, &endsSection), nullptr});
            if (endsSection) onSection->end(out);
        } else if (is(reader, "tbl")) {
            readTable(reader, out, tableDepth);
        } else if (is(reader, "sdt") || is(reader, "sdtContent") || is(reader, "customXml") ||
                   is(reader, "ins") || is(reader, "smartTag")) {
            // Containers around ordinary content: read through them.
            if (is(reader, "sdt")) {
                while (reader.readNextStartElement()) {
                    if (is(reader, "sdtContent")) readBlocks(reader, out, tableDepth, onSection);
                    else reader.skipCurrentElement();
                }
            } else {
                readBlocks(reader, out, tableDepth, onSection);
            }
        } else if (is(reader, "sectPr") && onSection) {
            onSection->read(reader);
        } else {
            reader.skipCurrentElement();
        }
    }
}

RunFormat BodyReader::styledRun(const QString& styleId) const {
    const Styles& styles = m_shared.styles;
    const bool tableOverStyle = styles.isDefaultParagraphStyle(styleId);
    RunFormat table = m_tableStyle.isEmpty() ? RunFormat{} : styles.tableRunFormat(m_tableStyle);
    table.mergeFrom(m_cellCondition.run);
    RunFormat f = styles.defaultRun();
    if (!tableOverStyle) f.mergeFrom(table);
    f.mergeFrom(styles.paragraphRunFormat(styleId));
    if (tableOverStyle) f.mergeFrom(table);
    return f;
}

std::shared_ptr<Paragraph> BodyReader::readParagraph(QXmlStreamReader& reader, const SectionHandler* onSection,
                                                     bool* endsSection) {
    auto paragraph = std::make_shared<Paragraph>();
    QString styleId;
    ParagraphFormat direct;
    const Styles& styles = m_shared.styles;
    bool propertiesRead = false;
    auto finishProperties = [&] {
        if (propertiesRead) return;
        propertiesRead = true;
        // A table style's formats sit between the defaults and the paragraph's style, except
        // over the default paragraph style, which they override.
        const bool tableOverStyle = styles.isDefaultParagraphStyle(styleId);
        ParagraphFormat table = m_tableStyle.isEmpty() ? ParagraphFormat{} : styles.tableParagraphFormat(m_tableStyle);
        table.mergeFrom(m_cellCondition.paragraph);
        ParagraphFormat f = styles.defaultParagraph();
        if (!tableOverStyle) f.mergeFrom(table);
        f.mergeFrom(styles.paragraphFormat(styleId));
        if (tableOverStyle) f.mergeFrom(table);
        paragraph->styleId = styleId;
        QString numId = direct.numId.value_or(f.numId.value_or(QString()));
        if (!direct.numId && !f.numId) {
            if (auto linked = styles.numberingOf(styleId)) numId = *linked;
        }
        const int level = direct.numLevel.value_or(f.numLevel.value_or(0));
        RunFormat mark = styledRun(styleId);
        if (auto lvl = m_shared.numbering.level(numId, level, styles)) {
            f.mergeFrom(lvl->paragraph);
            paragraph->listLabel = m_shared.numbering.nextLabel(numId, level, styles);
            RunFormat labelFormat = mark;
            labelFormat.mergeFrom(lvl->run);
            paragraph->markFormat = labelFormat;
        } else {
            paragraph->markFormat = mark;
        }
        f.mergeFrom(direct);
        paragraph->format = f;
    };

    RunFormat base;
    while (reader.readNextStartElement()) {
        if (is(reader, "pPr")) {
            direct = xml::readParagraphFormat(reader, &styleId, [&](QXmlStreamReader& r) {
                if (r.name() == QLatin1String("sectPr") && onSection && endsSection) {
                    // The section ends after this paragraph; its properties are read here.
                    onSection->read(r);
                    *endsSection = true;
                } else {
                    r.skipCurrentElement();
                }
            });
            continue;
        }
        finishProperties();
        base = styledRun(styleId);
        if (is(reader, "r")) {
            readRun(reader, *paragraph, base, QString());
        } else if (is(reader, "hyperlink")) {
            QString href;
            const QString id = xml::attr(reader, QLatin1StringView("id"));
            if (!id.isEmpty()) href = m_rels.value(id).target;
            else if (const QString anchor = xml::attr(reader, QLatin1StringView("anchor")); !anchor.isEmpty()) href = QLatin1Char('#') + anchor;
            readRunContainer(reader, *paragraph, base, href);
        } else if (is(reader, "fldSimple")) {
            const QString instruction = xml::attr(reader, QLatin1StringView("instr")).trimmed().toUpper();
            if (instruction.startsWith(QLatin1String("PAGE")) || instruction.startsWith(QLatin1String("NUMPAGES"))) {
                Inline field;
                field.kind = instruction.startsWith(QLatin1String("PAGE")) ? Inline::Kind::pageNumber : Inline::Kind::pageCount;
                field.format = base;
                paragraph->inlines.append(field);
                reader.skipCurrentElement();
            } else {
                readRunContainer(reader, *paragraph, base, QString());
            }
        } else if (is(reader, "ins") || is(reader, "smartTag") || is(reader, "customXml") || is(reader, "sdt") ||
                   is(reader, "sdtContent") || is(reader, "dir") || is(reader, "bdo")) {
            readRunContainer(reader, *paragraph, base, QString());
        } else {
            reader.skipCurrentElement();
        }
    }
    finishProperties();
    return paragraph;
}

void BodyReader::readRunContainer(QXmlStreamReader& reader, Paragraph& paragraph, const RunFormat& base,
                                  const QString& href) {
    while (reader.readNextStartElement()) {
        if (is(reader, "r")) {
            readRun(reader, paragraph, base, href);
        } else if (is(reader, "hyperlink")) {
            QString inner = href;
            const QString id = xml::attr(reader, QLatin1StringView("id"));
            if (!id.isEmpty()) inner = m_rels.value(id).target;
            readRunContainer(reader, paragraph, base, inner);
        } else if (is(reader, "ins") || is(reader, "smartTag") || is(reader, "customXml") || is(reader, "sdt") ||
                   is(reader, "sdtContent") || is(reader, "fldSimple") || is(reader, "dir") || is(reader, "bdo")) {
            readRunContainer(reader, paragraph, base, href);
        } else {
            reader.skipCurrentElement();
        }
    }
}

bool BodyReader::suppressingFieldText() const {
    for (const Field& field : m_fields) {
        if (!field.inResult || field.emitted) return true;
    }
    return false;
}

void BodyReader::fieldChar(const QString& type, Paragraph& paragraph, const RunFormat& format) {
    auto emitField = [&](Field& field) {
        const QString instruction = field.instruction.trimmed().toUpper();
        const bool page = instruction == QLatin1String("PAGE") || instruction.startsWith(QLatin1String("PAGE "));
        const bool count = instruction.startsWith(QLatin1String("NUMPAGES"));
        if (page || count) {
            Inline in;
            in.kind = page ? Inline::Kind::pageNumber : Inline::Kind::pageCount;
            in.format = format;
            paragraph.inlines.append(in);
            field.emitted = true;
        }
    };
    if (type == QLatin1String("begin")) {
        if (m_fields.size() < kMaxFieldNesting) m_fields.append(Field{});
    } else if (type == QLatin1String("separate")) {
        if (!m_fields.isEmpty() && !m_fields.last().inResult) {
            m_fields.last().inResult = true;
            emitField(m_fields.last());
        }
    } else if (type == QLatin1String("end")) {
        if (!m_fields.isEmpty()) {
            Field field = m_fields.takeLast();
            if (!field.inResult) emitField(field);
        }
    }
}

void BodyReader::addText(Paragraph& paragraph, const QString& text, const RunFormat& format, const QString& href) {
    if (text.isEmpty() || suppressingFieldText() || format.hidden.value_or(false)) return;
    // Runs of the same format and link become one inline.
    if (!paragraph.inlines.isEmpty()) {
        Inline& last = paragraph.inlines.last();
        if (last.kind == Inline::Kind::text && last.href == href && last.format.bold == format.bold &&
            last.format.italic == format.italic && last.format.underline == format.underline &&
            last.format.strike == format.strike && last.format.sizePt == format.sizePt &&
            last.format.color == format.color && last.format.highlight == format.highlight &&
            last.format.font == format.font && last.format.verticalAlign == format.verticalAlign &&
            last.format.caps == format.caps) {
            last.text += text;
            return;
        }
    }
    Inline in;
    in.text = text;
    in.format = format;
    in.href = href;
    paragraph.inlines.append(in);
}

void BodyReader::readRun(QXmlStreamReader& reader, Paragraph& paragraph, const RunFormat& base, const QString& href) {
    RunFormat format = base;
    while (reader.readNextStartElement()) {
        if (is(reader, "rPr")) {
            QString charStyle;
            const RunFormat direct = xml::readRunFormat(reader, &charStyle);
            if (!charStyle.isEmpty()) format.mergeFrom(m_shared.styles.characterFormat(charStyle));
            format.mergeFrom(direct);
        } else if (is(reader, "t")) {
            addText(paragraph, reader.readElementText(QXmlStreamReader::IncludeChildElements), format, href);
        } else if (is(reader, "tab") || is(reader, "ptab")) {
            if (!suppressingFieldText()) {
                Inline in;
                in.kind = Inline::Kind::tab;
                in.format = format;
                paragraph.inlines.append(in);
            }
            reader.skipCurrentElement();
        } else if (is(reader, "br") || is(reader, "cr")) {
            if (!suppressingFieldText()) {
                Inline in;
                in.kind = xml::attr(reader, QLatin1StringView("type")) == QLatin1String("page") ? Inline::Kind::pageBreak
                                                                                                : Inline::Kind::lineBreak;
                in.format = format;
                paragraph.inlines.append(in);
            }
            reader.skipCurrentElement();
        } else if (is(reader, "noBreakHyphen")) {
            addText(paragraph, QStringLiteral("\u2011"), format, href);
            reader.skipCurrentElement();
        } else if (is(reader, "sym")) {
            const uint code = xml::attr(reader, QLatin1StringView("char")).toUInt(nullptr, 16);
            // Symbol-font characters live in the private-use area; a bullet stands in for them.
            addText(paragraph, code >= 0xF000 ? QStringLiteral("\u2022") : QString(QChar(char16_t(code))), format, href);
            reader.skipCurrentElement();
        } else if (is(reader, "fldChar")) {
            fieldChar(xml::attr(reader, QLatin1StringView("fldCharType")), paragraph, format);
            reader.skipCurrentElement();
        } else if (is(reader, "instrText")) {
            const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            if (!m_fields.isEmpty() && !m_fields.last().inResult) m_fields.last().instruction += text;
        } else if (is(reader, "drawing")) {
            readDrawing(reader, paragraph, format);
        } else if (is(reader, "pict") || is(reader, "object")) {
            readPicture(reader, paragraph, format);
        } else if (is(reader, "footnoteReference") || is(reader, "endnoteReference")) {
            const QString id = xml::attr(reader, QLatin1StringView("id"));
            const auto it = m_shared.footnotesById.constFind(id);
            if (it != m_shared.footnotesById.constEnd()) {
                m_shared.document->footnotes.append(*it);
                RunFormat mark = format;
                mark.verticalAlign = 1;
                addText(paragraph, QString::number(m_shared.document->footnotes.size()), mark, href);
            }
            reader.skipCurrentElement();
        } else {
            reader.skipCurrentElement();
        }
    }
}

void BodyReader::readDrawing(QXmlStreamReader& reader, Paragraph& paragraph, const RunFormat& format) {
    QSizeF size;
    QString embed;
    int depth = 1;
    while (depth > 0 && !reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if (is(reader, "extent") && size.isEmpty()) {
                size = QSizeF(xml::attr(reader, QLatin1StringView("cx")).toDouble() / kEmuPerPoint,
                              xml::attr(reader, QLatin1StringView("cy")).toDouble() / kEmuPerPoint);
            } else if (is(reader, "blip") && embed.isEmpty()) {
                embed = xml::attr(reader, QLatin1StringView("embed"));
            }
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    if (!embed.isEmpty() || !size.isEmpty()) addImage(paragraph, embed, size, format);
}

void BodyReader::readPicture(QXmlStreamReader& reader, Paragraph& paragraph, const RunFormat& format) {
    QSizeF size;
    QString id;
    int depth = 1;
    while (depth > 0 && !reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if ((is(reader, "shape") || is(reader, "rect")) && size.isEmpty()) {
                const QString style = xml::attr(reader, QLatin1StringView("style"));
                size = QSizeF(cssLength(style, QStringLiteral("width")), cssLength(style, QStringLiteral("height")));
            } else if (is(reader, "imagedata") && id.isEmpty()) {
                id = xml::attr(reader, QLatin1StringView("id"));
            }
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    if (!id.isEmpty()) addImage(paragraph, id, size, format);
}

void BodyReader::addImage(Paragraph& paragraph, const QString& relId, QSizeF size, const RunFormat& format) {
    if (suppressingFieldText()) return;
    const QString part = m_rels.value(relId).external ? QString() : m_rels.value(relId).target;
    int index = -1;
    if (!part.isEmpty() && m_shared.imageByPart.contains(part)) {
        index = m_shared.imageByPart.value(part);
    } else {
        QByteArray data;
        if (!part.isEmpty() && decodableImage(part)) {
            QString error;
            if (auto bytes = m_shared.package->read(part, &error, Reader::kMaxPartBytes)) data = *bytes;
        }
        index = m_shared.document->imageData.size();
        m_shared.document->imageData.append(data);
        if (!part.isEmpty()) m_shared.imageByPart.insert(part, index);
    }
    // An image with no size of its own gets a visible box; absurd sizes are held to a page.
    if (size.width() <= 0 || size.height() <= 0) size = QSizeF(72, 72);
    size = size.boundedTo(QSizeF(2000, 2000));
    Inline in;
    in.kind = Inline::Kind::image;
    in.imageIndex = index;
    in.imageSize = size;
    in.format = format;
    paragraph.inlines.append(in);
}

void BodyReader::readTable(QXmlStreamReader& reader, QList<Block>& out, int tableDepth) {
    if (tableDepth >= Reader::kMaxTableDepth) {
        // Too deep to lay out as a table: keep the text, cell after cell.
        while (reader.readNextStartElement()) {
            if (is(reader, "tr")) {
                while (reader.readNextStartElement()) {
                    if (is(reader, "tc")) readBlocks(reader, out, tableDepth + 1, nullptr);
                    else reader.skipCurrentElement();
                }
            } else {
                reader.skipCurrentElement();
            }
        }
        return;
    }
    auto table = std::make_shared<Table>();
    std::optional<Border> border;
    // Cells read their table's style; a nested table has its own, and the outer one's returns after it.
    struct StyleScope {
        QString& current;
        QString saved;
        TableCondition& condition;
        TableCondition savedCondition;
        ~StyleScope() {
            current = saved;
            condition = savedCondition;
        }
    } scope{m_tableStyle, m_tableStyle, m_cellCondition, m_cellCondition};
    m_tableStyle.clear();
    m_cellCondition = {};
    bool directBorders = false;
    // Which of the style's conditional formats apply (w:tblLook); a table without one gets
    // the banded rows only.
    struct Look {
        bool firstRow = false, lastRow = false, firstColumn = false, lastColumn = false, bands = true;
    } look;
    const auto readLook = [&](QXmlStreamReader& r) {
        bool ok = false;
        const int bits = xml::attr(r, QLatin1StringView("val")).toInt(&ok, 16);
        if (ok) {
            look = Look{bool(bits & 0x20), bool(bits & 0x40), bool(bits & 0x80), bool(bits & 0x100), !(bits & 0x200)};
        }
        const auto flag = [&](const char* name, bool& into, bool inverted) {
            const QString v = xml::attr(r, QLatin1StringView(name));
            if (!v.isEmpty()) into = (v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("on")) != inverted;
        };
        flag("firstRow", look.firstRow, false);
        flag("lastRow", look.lastRow, false);
        flag("firstColumn", look.firstColumn, false);
        flag("lastColumn", look.lastColumn, false);
        flag("noHBand", look.bands, true);
        r.skipCurrentElement();
    };
    const auto condition = [&](TablePart part) { return m_shared.styles.tableCondition(m_tableStyle, part); };
    while (reader.readNextStartElement()) {
        if (is(reader, "tblPr")) {
            while (reader.readNextStartElement()) {
                if (is(reader, "tblStyle")) {
                    m_tableStyle = xml::attr(reader, QLatin1StringView("val"));
                    if (!directBorders) border = m_shared.styles.tableBorder(m_tableStyle);
                    reader.skipCurrentElement();
                } else if (is(reader, "tblBorders")) {
                    border = readTableBorders(reader);
                    if (!border) border = Border{};
                    directBorders = true;
                } else if (is(reader, "tblCellMar")) {
                    while (reader.readNextStartElement()) {
                        const double w = std::clamp(xml::twips(reader, QLatin1StringView("w")).value_or(5.4), 0.0, 72.0);
                        if (is(reader, "left") || is(reader, "start")) table->cellPaddingLeft = w;
                        else if (is(reader, "right") || is(reader, "end")) table->cellPaddingRight = w;
                        reader.skipCurrentElement();
                    }
                } else if (is(reader, "tblLook")) {
                    readLook(reader);
                } else if (is(reader, "jc")) {
                    const QString v = xml::attr(reader, QLatin1StringView("val"));
                    table->alignment = v == QLatin1String("center") ? Alignment::center
                                       : (v == QLatin1String("right") || v == QLatin1String("end")) ? Alignment::right
                                                                                                    : Alignment::left;
                    reader.skipCurrentElement();
                } else {
                    reader.skipCurrentElement();
                }
            }
        } else if (is(reader, "tblGrid")) {
            while (reader.readNextStartElement()) {
                if (is(reader, "gridCol") && table->gridColumns.size() < 64) {
                    table->gridColumns.append(std::max(0.0, xml::twips(reader, QLatin1StringView("w")).value_or(0.0)));
                }
                reader.skipCurrentElement();
            }
        } else if (is(reader, "tr")) {
            TableRow row;
            const int rowIndex = int(table->rows.size());
            // Bands count the rows under the header row.
            const int band = rowIndex - (look.firstRow ? 1 : 0);
            int column = 0;
            while (reader.readNextStartElement()) {
                if (!is(reader, "tc")) {
                    reader.skipCurrentElement();
                    continue;
                }
                TableCell cell;
                // Weakest first: the table, its bands, its first column, its header row.
                m_cellCondition = m_tableStyle.isEmpty() ? TableCondition{} : m_shared.styles.tableCondition(m_tableStyle, std::nullopt);
                if (!m_tableStyle.isEmpty()) {
                    if (look.bands && band >= 0) {
                        m_cellCondition.mergeFrom(condition(band % 2 == 0 ? TablePart::band1Horizontal : TablePart::band2Horizontal));
                    }
                    if (look.firstColumn && column == 0) m_cellCondition.mergeFrom(condition(TablePart::firstColumn));
                    if (look.firstRow && rowIndex == 0) m_cellCondition.mergeFrom(condition(TablePart::firstRow));
                }
                while (reader.readNextStartElement()) {
                    if (is(reader, "tcPr")) {
                        while (reader.readNextStartElement()) {
                            if (is(reader, "gridSpan")) {
                                cell.gridSpan = std::clamp(xml::attr(reader, QLatin1StringView("val")).toInt(), 1, 64);
                            } else if (is(reader, "vMerge")) {
                                cell.vMerge = xml::attr(reader, QLatin1StringView("val")) == QLatin1String("restart")
                                                  ? TableCell::VMerge::restart
                                                  : TableCell::VMerge::merged;
                            } else if (is(reader, "shd")) {
                                cell.shading = xml::hexColor(xml::attr(reader, QLatin1StringView("fill")));
                            } else if (is(reader, "tcW") && xml::attr(reader, QLatin1StringView("type")) == QLatin1String("dxa")) {
                                cell.width = xml::twips(reader, QLatin1StringView("w"));
                            } else if (is(reader, "tcBorders")) {
                                // Borders drawn cell by cell stand for the table's own when it
                                // has none.
                                if (auto cellBorder = readTableBorders(reader); cellBorder && !directBorders && !border) {
                                    border = cellBorder;
                                }
                                continue;
                            }
                            reader.skipCurrentElement();
                        }
                    } else if (is(reader, "p")) {
                        cell.blocks.append(Block{readParagraph(reader, nullptr, nullptr), nullptr});
                    } else if (is(reader, "tbl")) {
                        readTable(reader, cell.blocks, tableDepth + 1);
                    } else if (is(reader, "sdt") || is(reader, "customXml")) {
                        readBlocks(reader, cell.blocks, tableDepth + 1, nullptr);
                    } else {
                        reader.skipCurrentElement();
                    }
                }
                if (!cell.shading) cell.shading = m_cellCondition.shading;
                column += cell.gridSpan;
                if (row.cells.size() < 64) row.cells.append(cell);
            }
            m_cellCondition = {};
            table->rows.append(row);
        } else {
            reader.skipCurrentElement();
        }
    }
    if (border) table->border = *border;
    // The last row is known only now: its shading and run formats go over what its cells have.
    if (look.lastRow && !m_tableStyle.isEmpty() && table->rows.size() > 1) {
        const TableCondition last = condition(TablePart::lastRow);
        for (TableCell& cell : table->rows.last().cells) {
            if (last.shading) cell.shading = last.shading;
            for (Block& block : cell.blocks) {
                if (!block.paragraph) continue;
                auto paragraph = std::make_shared<Paragraph>(*block.paragraph);
                for (Inline& in : paragraph->inlines) in.format.mergeFrom(last.run);
                paragraph->markFormat.mergeFrom(last.run);
                block.paragraph = paragraph;
            }
        }
    }
    if (!table->rows.isEmpty()) out.append(Block{nullptr, table});
}

}  // namespace docx
