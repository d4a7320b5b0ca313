#include <QDebug>
#include <QFile>
#include <QXmlStreamReader>

#include <unordered_map>

#include "sheets/number_format.h"
#include "sheets/spreadsheet_reader.h"

namespace sheets {

namespace {

using ooxml::ZipPackage;

bool endsWithType(const QString& type, QLatin1String tail) { return type.endsWith(tail); }

// "_x000D_" and the like: characters XML cannot hold as they are.
QString decodeEscapes(QString text) {
    if (!text.contains(QLatin1String("_x"))) {
        return text;
    }
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_') {
            bool ok = false;
            const uint code = QStringView(text).mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out += QChar(char16_t(code));
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The text of a <si> or <is>: the <t> of the element and of its runs, phonetic runs left out.
QString readRichText(QXmlStreamReader& xml) {
    QString text;
    const QString end = xml.name().toString();
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"t") {
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (xml.name() == u"rPh" || xml.name() == u"phoneticPr") {
                xml.skipCurrentElement();
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == end) {
            break;
        }
    }
    return decodeEscapes(text);
}

bool truthy(const QXmlStreamAttributes& attributes) {
    const QStringView value = attributes.value(QLatin1String("val"));
    return value.isEmpty() || value == u"1" || value == u"true";
}

struct Style {
    int format = -1;  // index into formats, -1 General
    std::uint8_t flags = 0;
};

struct Styles {
    std::vector<NumberFormat> formats;
    std::vector<Style> cells;
};

Styles readStyles(ZipPackage& package, const QString& part) {
    Styles styles;
    QString error;
    std::unique_ptr<QIODevice> device = package.openEntry(part, &error);
    if (!device) {
        return styles;
    }
    QXmlStreamReader xml(device.get());
    std::unordered_map<int, QString> customCodes;
    std::vector<std::uint8_t> fonts;
    struct RawXf {
        int numFmtId = 0;
        int fontId = 0;
    };
    std::vector<RawXf> xfs;
    QString section;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        const QStringView name = xml.name();
        if (name == u"numFmts" || name == u"fonts" || name == u"cellXfs" || name == u"cellStyleXfs" ||
            name == u"dxfs") {
            section = name.toString();
        } else if (name == u"numFmt" && section == QLatin1String("numFmts")) {
            const auto attributes = xml.attributes();
            customCodes[attributes.value(QLatin1String("numFmtId")).toInt()] =
                attributes.value(QLatin1String("formatCode")).toString();
        } else if (name == u"font" && section == QLatin1String("fonts")) {
            std::uint8_t flags = 0;
            while (!xml.atEnd()) {
                const auto inner = xml.readNext();
                if (inner == QXmlStreamReader::EndElement && xml.name() == u"font") break;
                if (inner != QXmlStreamReader::StartElement) continue;
                if (xml.name() == u"b" && truthy(xml.attributes())) flags |= CellFlag::bold;
                if (xml.name() == u"i" && truthy(xml.attributes())) flags |= CellFlag::italic;
            }
            fonts.push_back(flags);
        } else if (name == u"xf" && section == QLatin1String("cellXfs")) {
            const auto attributes = xml.attributes();
            xfs.push_back({attributes.value(QLatin1String("numFmtId")).toInt(),
                           attributes.value(QLatin1String("fontId")).toInt()});
        }
    }
    if (xml.hasError()) {
        qDebug().noquote() << "Damaged styles, read so far kept:" << xml.errorString();
    }
    std::unordered_map<int, int> formatIndex;
    for (const RawXf& xf : xfs) {
        Style style;
        if (xf.fontId >= 0 && std::size_t(xf.fontId) < fonts.size()) {
            style.flags = fonts[std::size_t(xf.fontId)];
        }
        if (xf.numFmtId != 0) {
            const auto known = formatIndex.find(xf.numFmtId);
            if (known != formatIndex.end()) {
                style.format = known->second;
            } else {
                const auto custom = customCodes.find(xf.numFmtId);
                QString code = custom != customCodes.end() ? custom->second : NumberFormat::builtInCode(xf.numFmtId);
                if (!code.isEmpty() && code.compare(QLatin1String("General"), Qt::CaseInsensitive) != 0) {
                    styles.formats.emplace_back(code);
                    style.format = int(styles.formats.size() - 1);
                }
                formatIndex[xf.numFmtId] = style.format;
            }
        }
        styles.cells.push_back(style);
    }
    return styles;
}

bool readSharedStrings(ZipPackage& package, const QString& part, TextPool& pool,
                       std::vector<std::uint32_t>& ids, QString* error) {
    std::unique_ptr<QIODevice> device = package.openEntry(part, error);
    if (!device) {
        return false;
    }
    // A device's error text starts as a (translated) "Unknown error"; a crossed bound changes it.
    const QString noError = device->errorString();
    QXmlStreamReader xml(device.get());
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si") {
            ids.push_back(pool.add(QStringView(readRichText(xml))));
        }
    }
    if (device->errorString() != noError) {
        *error = device->errorString();
        return false;
    }
    if (xml.hasError()) {
        qDebug().noquote() << "Damaged shared strings, read so far kept:" << xml.errorString();
    }
    return true;
}

struct SheetContext {
    TextPool& pool;
    const std::vector<std::uint32_t>& sharedStrings;
    const Styles& styles;
    bool date1904 = false;
    qint64 cellBudget = 0;
};

// Reads one worksheet part. False with *error on a crossed bound; damaged XML keeps what was read.
bool readSheet(ZipPackage& package, const QString& part, SheetContext& context, SheetBuilder& builder,
               QString* error) {
    QString openError;
    std::unique_ptr<QIODevice> device = package.openEntry(part, &openError);
    if (!device) {
        qDebug().noquote() << "Missing sheet part" << part << openError;
        return true;
    }
    const QString noError = device->errorString();
    QXmlStreamReader xml(device.get());
    int row = -1;
    int column = -1;
    bool inSheetData = false;
    qint64 refused = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"sheetData") {
            break;
        }
        if (token != QXmlStreamReader::StartElement) {
            continue;
        }
        const QStringView name = xml.name();
        if (name == u"sheetData") {
            inSheetData = true;
        } else if (!inSheetData) {
            continue;
        } else if (name == u"row") {
            const QStringView r = xml.attributes().value(QLatin1String("r"));
            bool ok = false;
            const qint64 number = r.toLongLong(&ok);
            row = ok ? int(std::clamp<qint64>(number - 1, -1, kMaxRows)) : row + 1;
            if (ok && (number < 1 || number > kMaxRows)) row = kMaxRows;  // refused below
            column = -1;
        } else if (name == u"c") {
            const QXmlStreamAttributes attributes = xml.attributes();
            const QStringView reference = attributes.value(QLatin1String("r"));
            int cellRow = std::max(row, 0);
            int cellColumn = column + 1;
            if (!reference.isEmpty() && !parseCellReference(reference, &cellRow, &cellColumn)) {
                cellRow = kMaxRows;  // refused below; the place of the next cell is unchanged
            } else {
                row = cellRow;
                column = cellColumn;
            }
            const QStringView type = attributes.value(QLatin1String("t"));
            const int styleIndex = attributes.value(QLatin1String("s")).toInt();
            const Style style = styleIndex >= 0 && std::size_t(styleIndex) < context.styles.cells.size()
                                    ? context.styles.cells[std::size_t(styleIndex)]
                                    : Style{};
            QString value;
            bool hasValue = false;
            bool inlineText = false;
            while (!xml.atEnd()) {
                const auto inner = xml.readNext();
                if (inner == QXmlStreamReader::EndElement && xml.name() == u"c") break;
                if (inner != QXmlStreamReader::StartElement) continue;
                if (xml.name() == u"v") {
                    value = xml.readElementText(QXmlStreamReader::SkipChildElements);
                    hasValue = true;
                } else if (xml.name() == u"is") {
                    value = readRichText(xml);
                    hasValue = true;
                    inlineText = true;
                } else {
                    xml.skipCurrentElement();
                }
            }
            if (!hasValue) {
                continue;
            }
            if (cellRow >= kMaxRows || cellColumn >= kMaxColumns) {
                ++refused;
                continue;
            }
            std::uint32_t text = 0;
            bool store = true;
            if (type == u"s") {
                bool ok = false;
                const qint64 index = value.toLongLong(&ok);
                store = ok && index >= 0 && std::size_t(index) < context.sharedStrings.size();
                if (store) text = context.sharedStrings[std::size_t(index)];
            } else if (type == u"b") {
                text = context.pool.add(QStringView(value.trimmed() == QLatin1String("1") ? u"TRUE" : u"FALSE"));
            } else if (type == u"str" || type == u"inlineStr" || type == u"e" || type == u"d" || inlineText) {
                store = !value.isEmpty();
                if (store) text = context.pool.add(QStringView(type == u"str" ? decodeEscapes(value) : value));
            } else {
                bool ok = false;
                const double number = value.toDouble(&ok);
                QString shown;
                if (!ok) {
                    shown = value;
                } else if (style.format >= 0) {
                    shown = context.styles.formats[std::size_t(style.format)].format(number, context.date1904);
                } else {
                    shown = NumberFormat::general(number);
                }
                store = !shown.isEmpty();
                if (store) text = context.pool.add(QStringView(shown));
            }
            if (!store) {
                continue;
            }
            if (--context.cellBudget < 0) {
                *error = QStringLiteral("The workbook has more cells than can be shown");
                return false;
            }
            builder.add(cellRow, cellColumn, text, style.flags);
        }
    }
    if (device->errorString() != noError) {
        *error = device->errorString();
        return false;
    }
    if (xml.hasError()) {
        qDebug().noquote() << "Damaged sheet" << part << "read so far kept:" << xml.errorString();
    }
    if (refused > 0) {
        qDebug().noquote() << "Left out" << refused << "cells past XFD1048576 in" << part;
    }
    return true;
}

}  // namespace

bool parseCellReference(QStringView reference, int* row, int* column) {
    qint64 col = 0;
    qint64 r = 0;
    int i = 0;
    const int n = int(reference.size());
    while (i < n && reference[i] == '$') ++i;
    const int lettersStart = i;
    while (i < n && reference[i].isLetter() && reference[i].unicode() < 128) {
        col = col * 26 + (reference[i].toUpper().unicode() - 'A' + 1);
        if (col > kMaxColumns) return false;
        ++i;
    }
    if (i == lettersStart) return false;
    while (i < n && reference[i] == '$') ++i;
    const int digitsStart = i;
    while (i < n && reference[i].isDigit()) {
        r = r * 10 + reference[i].digitValue();
        if (r > kMaxRows) return false;
        ++i;
    }
    if (i == digitsStart || i != n || r < 1) return false;
    *row = int(r - 1);
    *column = int(col - 1);
    return true;
}

ReadResult readXlsx(const QString& path, const ReadLimits& limits) {
    QString error;
    std::unique_ptr<ZipPackage> package = ZipPackage::open(path, &error, limits.zip);
    if (!package) {
        return {nullptr, error};
    }
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    const auto rootRels = package->relationships(QString(), &error);
    for (const auto& rel : rootRels) {
        if (!rel.external && endsWithType(rel.type, QLatin1String("/officeDocument"))) {
            workbookPart = rel.target;
            break;
        }
    }
    if (!package->contains(workbookPart)) {
        return {nullptr, QStringLiteral("Not a spreadsheet: the package has no workbook")};
    }
    error.clear();
    const auto workbookRels = package->relationships(workbookPart, &error);
    if (!error.isEmpty()) {
        return {nullptr, error};
    }
    QString sharedStringsPart;
    QString stylesPart;
    for (const auto& rel : workbookRels) {
        if (endsWithType(rel.type, QLatin1String("/sharedStrings"))) sharedStringsPart = rel.target;
        if (endsWithType(rel.type, QLatin1String("/styles"))) stylesPart = rel.target;
    }

    struct SheetEntry {
        QString name;
        QString part;
    };
    std::vector<SheetEntry> entries;
    bool date1904 = false;
    {
        std::optional<QByteArray> bytes = package->read(workbookPart, &error, qint64(64) << 20);
        if (!bytes) {
            return {nullptr, error};
        }
        QXmlStreamReader xml(*bytes);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            const auto attributes = xml.attributes();
            if (xml.name() == u"workbookPr") {
                const QStringView value = attributes.value(QLatin1String("date1904"));
                date1904 = value == u"1" || value == u"true";
            } else if (xml.name() == u"sheet") {
                QString id;
                for (const QXmlStreamAttribute& attribute : attributes) {
                    if (attribute.name() == u"id" && !attribute.namespaceUri().isEmpty()) {
                        id = attribute.value().toString();
                    }
                }
                const auto rel = workbookRels.constFind(id);
                entries.push_back({attributes.value(QLatin1String("name")).toString(),
                                   rel != workbookRels.constEnd() && !rel->external ? rel->target : QString()});
            }
        }
        if (xml.hasError()) {
            return {nullptr, QStringLiteral("Damaged workbook: %1").arg(xml.errorString())};
        }
    }

    auto workbook = std::make_shared<Workbook>();
    std::vector<std::uint32_t> sharedStrings;
    if (!sharedStringsPart.isEmpty() && package->contains(sharedStringsPart) &&
        !readSharedStrings(*package, sharedStringsPart, *workbook->pool, sharedStrings, &error)) {
        return {nullptr, error};
    }
    const Styles styles = stylesPart.isEmpty() ? Styles{} : readStyles(*package, stylesPart);
    SheetContext context{*workbook->pool, sharedStrings, styles, date1904, limits.maxCells};
    for (const SheetEntry& entry : entries) {
        SheetBuilder builder(workbook->pool);
        if (!entry.part.isEmpty() && !readSheet(*package, entry.part, context, builder, &error)) {
            return {nullptr, error};
        }
        workbook->sheets.push_back(builder.finish(entry.name));
    }
    return {workbook, QString()};
}

ReadResult readWorkbook(const QString& path, const ReadLimits& limits) {
    // Files are often named for the other format (an .xls that is an .xlsx, and back): the first
    // bytes decide where they are clear, the name otherwise.
    QFile file(path);
    QByteArray head;
    if (file.open(QIODevice::ReadOnly)) {
        head = file.read(8);
    }
    if (head.startsWith("PK\x03\x04")) {
        return readXlsx(path, limits);
    }
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        return readXls(path, limits);
    }
    if (path.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive)) {
        return readXls(path, limits);
    }
    return readXlsx(path, limits);
}

}  // namespace sheets
