#include <QDebug>
#include <QFile>
#include <QXmlStreamReader>

#include <unordered_map>

#include "sheets/number_format.h"
#include "sheets/spreadsheet_reader.h"
#include "sheets/xlsx_parts.h"

namespace sheets {

namespace {

using ooxml::ZipPackage;

bool endsWithType(const QString& type, QLatin1String tail) { return type.endsWith(tail); }

bool truthy(const QXmlStreamAttributes& attributes) {
    const QStringView value = attributes.value(QLatin1String("val"));
    return value.isEmpty() || value == u"1" || value == u"true";
}

XlsxStyles readStyles(ZipPackage& package, const QString& part) {
    XlsxStyles styles;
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
        XlsxStyle style;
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
        !readXlsxSharedStrings(*package, sharedStringsPart, *workbook->pool, sharedStrings, &error)) {
        return {nullptr, error};
    }
    const XlsxStyles styles = stylesPart.isEmpty() ? XlsxStyles{} : readStyles(*package, stylesPart);
    XlsxSheetContext context{*workbook->pool, sharedStrings, styles, date1904, limits.maxCells};
    for (const SheetEntry& entry : entries) {
        SheetBuilder builder(workbook->pool);
        if (!entry.part.isEmpty() && !readXlsxSheet(*package, entry.part, context, builder, &error)) {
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
