#include "sheets/xlsx_parts.h"

#include <QDebug>
#include <QIODevice>
#include <QStringDecoder>

#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <cstring>

#include "sheets/spreadsheet_reader.h"
#include "sheets/prefetch_device.h"
#include "sheets/utf8_text.h"
#include "sheets/xml_scanner.h"

namespace sheets {

namespace {

using ooxml::ZipPackage;

// Formatted texts remembered per number format, so a date shown in a thousand cells is
// formatted once; bounded so columns of distinct times do not grow it without end.
constexpr std::size_t kFormattedCacheSize = 100'000;
constexpr std::uint32_t kNotStored = ~std::uint32_t(0);
// What a sheet's stated size may make us reserve up front.
constexpr qint64 kMaxReservedCells = 4'000'000;

// Texts of one number format by value (the bits of the double): open addressing, grown at half
// full; the formats of a sheet share one budget of entries.
class FormattedTexts {
public:
    // The text remembered for the value, or null.
    const std::uint32_t* find(double value) const {
        if (m_slots.empty()) return nullptr;
        const std::uint64_t key = bits(value);
        for (std::size_t i = slot(key);; i = (i + 1) & (m_slots.size() - 1)) {
            const Slot& s = m_slots[i];
            if (!s.used) return nullptr;
            if (s.key == key) return &s.text;
        }
    }
    void insert(double value, std::uint32_t text, std::size_t& budget) {
        if (budget == 0) return;
        --budget;
        if ((m_count + 1) * 2 > m_slots.size()) grow();
        place(bits(value), text);
        ++m_count;
    }

private:
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t text = 0;
        bool used = false;
    };
    static std::uint64_t bits(double value) {
        std::uint64_t b;
        std::memcpy(&b, &value, sizeof b);
        return b;
    }
    std::size_t slot(std::uint64_t key) const {
        return std::size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - m_shift)) & (m_slots.size() - 1);
    }
    void place(std::uint64_t key, std::uint32_t text) {
        std::size_t i = slot(key);
        while (m_slots[i].used) i = (i + 1) & (m_slots.size() - 1);
        m_slots[i] = {key, text, true};
    }
    void grow() {
        std::vector<Slot> old = std::move(m_slots);
        m_shift = old.empty() ? 10 : m_shift + 1;
        m_slots.assign(std::size_t(1) << m_shift, Slot{});
        for (const Slot& s : old) {
            if (s.used) place(s.key, s.text);
        }
    }

    std::vector<Slot> m_slots;
    int m_shift = 0;
    std::size_t m_count = 0;
};

std::string_view view(QByteArrayView bytes) { return {bytes.data(), std::size_t(bytes.size())}; }

bool isDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// An attribute's value as the XML reader gives it (references and white space decoded).
QString attributeText(QByteArrayView raw) {
    std::string decoded;
    if (!XmlScanner::decodeAttribute(raw, decoded)) return QString();
    return decodeUtf8(decoded);
}

// QString::toLongLong of the attribute's value: plain digits directly, anything else through it.
qint64 attributeInteger(QByteArrayView raw, bool* ok) {
    const std::string_view text = view(raw);
    if (isDigits(text) && text.size() <= 18) {
        qint64 value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        *ok = true;
        return value;
    }
    return attributeText(raw).toLongLong(ok);
}

// QString::toLongLong of element text, the same way.
qint64 textInteger(std::string_view text, bool* ok) {
    if (isDigits(text) && text.size() <= 18) {
        qint64 value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        *ok = true;
        return value;
    }
    return decodeUtf8(text).toLongLong(ok);
}

// QString::toDouble of element text: the plain forms files hold go through from_chars, which
// rounds as it does; anything else (spaces, a plus sign, inf, subnormals, overflow) through it.
double textNumber(std::string_view text, bool* ok) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && text[i] == '-') ++i;
    const std::size_t intStart = i;
    while (i < n && text[i] >= '0' && text[i] <= '9') ++i;
    bool plain = i > intStart;
    if (plain && i < n && text[i] == '.') {
        const std::size_t fracStart = ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9') ++i;
        plain = i > fracStart;
    }
    if (plain && i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t expStart = i;
        while (i < n && text[i] >= '0' && text[i] <= '9') ++i;
        plain = i > expStart;
    }
    if (plain && i == n) {
        double value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + n, value);
        if (ec == std::errc() && end == text.data() + n && (value == 0 || std::isnormal(value))) {
            *ok = true;
            return value;
        }
    }
    return decodeUtf8(text).toDouble(ok);
}

// General shows a short plain number as it was written: an integer below 1e11, or a decimal
// with no more places than General keeps and no trailing zero. Saves formatting most cells.
bool appendWrittenGeneral(std::string_view raw, double number, std::string& out) {
    if (raw == "0") {
        out += '0';
        return true;
    }
    const double magnitude = std::abs(number);
    if (!(magnitude >= 1e-9 && magnitude < 1e11)) return false;
    std::size_t i = raw.front() == '-' ? 1 : 0;
    const std::size_t intStart = i;
    while (i < raw.size() && raw[i] >= '0' && raw[i] <= '9') ++i;
    const std::size_t intDigits = i - intStart;
    if (intDigits == 0 || (raw[intStart] == '0' && intDigits > 1)) return false;
    if (i == raw.size()) {
        if (raw[intStart] == '0' || magnitude != std::floor(magnitude)) return false;
        out.append(raw);
        return true;
    }
    if (raw[i] != '.') return false;
    const std::size_t fracStart = ++i;
    while (i < raw.size() && raw[i] >= '0' && raw[i] <= '9') ++i;
    const std::size_t places = i - fracStart;
    if (i != raw.size() || places == 0 || raw.back() == '0' || magnitude == std::floor(magnitude)) return false;
    // General keeps 10 - (digits before the point) places, counting the digits as it does;
    // that count can only be one more than the written one near a power of ten.
    if (magnitude >= 1 && int(places + intDigits) >= 10) {
        // Away from the powers of ten the count is the written one without asking log10.
        static constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11};
        const bool clear = intDigits < 12 && magnitude >= kPowers[intDigits - 1] * (1 + 1e-9) &&
                           magnitude < kPowers[intDigits] * (1 - 1e-9);
        const int shownDigits = clear ? int(intDigits) : int(std::floor(std::log10(magnitude))) + 1;
        if (int(places) > std::max(0, 10 - shownDigits)) return false;
    } else if (magnitude < 1 && places > 9) {
        return false;
    }
    out.append(raw);
    return true;
}

// Text with _xHHHH_ escapes decoded.
std::uint32_t addEscaped(TextPool& pool, const std::string& utf8) {
    if (utf8.find("_x") == std::string::npos) return addUtf8(pool, utf8);
    return pool.add(QByteArrayView(decodeXlsxEscapes(decodeUtf8(utf8)).toUtf8()));
}

void decodeEscapesInPlace(std::string& utf8) {
    if (utf8.find("_x") == std::string::npos) return;
    const QByteArray decoded = decodeXlsxEscapes(decodeUtf8(utf8)).toUtf8();
    utf8.assign(decoded.constData(), std::size_t(decoded.size()));
}

// The text of a <si> or <is> (the scanner just read its start tag): the <t> of the element and
// of its runs, phonetic runs left out; escapes are not yet decoded.
template <std::size_t N>
void readRichText(XmlScanner& xml, const char (&element)[N], std::string& out) {
    for (;;) {
        const XmlScanner::Token token = xml.next();
        if (token == XmlScanner::Token::done) return;
        if (token == XmlScanner::Token::start) {
            if (xml.nameIs("t")) {
                xml.readText(out, true);
            } else if (xml.nameIs("rPh") || xml.nameIs("phoneticPr")) {
                xml.skipElement();
            }
        } else if (xml.nameIs(element)) {
            return;
        }
    }
}

// A part on its way into the scanner: inflated ahead on another thread when it is UTF-8, as
// parts nearly always are; in any other encoding read whole and converted first. No scanner
// for an encoding we cannot read. The source device is the caller's again once this is gone.
struct PartReader {
    std::unique_ptr<PrefetchDevice> prefetch;
    QByteArray converted;
    std::unique_ptr<XmlScanner> scanner;  // last, so it goes first
};

void openPart(QIODevice& device, const QString& part, PartReader& reader) {
    const QByteArray head = device.peek(512);
    std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(head, u'<');
    QByteArray declared;
    if ((!encoding || *encoding == QStringConverter::Utf8) && head.startsWith("<?xml")) {
        const qsizetype close = head.indexOf("?>");
        const QByteArray declaration = head.left(close < 0 ? head.size() : close);
        const qsizetype at = declaration.indexOf("encoding");
        if (at >= 0) {
            qsizetype q = declaration.indexOf('=', at);
            while (q >= 0 && ++q < declaration.size() && (declaration[q] == ' ' || declaration[q] == '\t')) {}
            if (q >= 0 && q < declaration.size() && (declaration[q] == '"' || declaration[q] == '\'')) {
                const qsizetype end = declaration.indexOf(declaration[q], q + 1);
                if (end > q) declared = declaration.mid(q + 1, end - q - 1).toLower();
            }
        }
    }
    const bool utf8 = declared.isEmpty() ? (!encoding || *encoding == QStringConverter::Utf8)
                                         : (declared == "utf-8" || declared == "utf8");
    if (utf8) {
        reader.prefetch = std::make_unique<PrefetchDevice>(&device);
        reader.scanner = std::make_unique<XmlScanner>(reader.prefetch.get());
        return;
    }
    QStringDecoder decoder = declared.isEmpty() ? QStringDecoder(*encoding) : QStringDecoder(declared.constData());
    if (!decoder.isValid()) {
        qDebug().noquote() << "Unsupported encoding" << declared << "in" << part;
        return;
    }
    reader.converted = QString(decoder(device.readAll())).toUtf8();
    reader.scanner = std::make_unique<XmlScanner>(QByteArrayView(reader.converted));
}

enum class CellType { number, sharedString, boolean, text, escapedText };

CellType cellType(QByteArrayView raw) {
    std::string decoded;
    std::string_view type = view(raw);
    if (raw.contains('&') || raw.contains('\t') || raw.contains('\n') || raw.contains('\r')) {
        if (!XmlScanner::decodeAttribute(raw, decoded)) decoded.clear();
        type = decoded;
    }
    if (type == "s") return CellType::sharedString;
    if (type == "b") return CellType::boolean;
    if (type == "str") return CellType::escapedText;
    if (type == "inlineStr" || type == "e" || type == "d") return CellType::text;
    return CellType::number;
}

int styleIndex(QByteArrayView raw) {
    const std::string_view text = view(raw);
    if (isDigits(text) && text.size() <= 9) {
        int value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }
    return attributeText(raw).toInt();
}

// parseCellReference on bytes: ASCII directly, anything else as the XML reader would give it.
bool cellReference(QByteArrayView raw, int* row, int* column) {
    qint64 col = 0;
    qint64 r = 0;
    qsizetype i = 0;
    const qsizetype n = raw.size();
    for (qsizetype k = 0; k < n; ++k) {
        const unsigned char c = static_cast<unsigned char>(raw[k]);
        if (c >= 0x80 || c == '&') return parseCellReference(attributeText(raw), row, column);
    }
    while (i < n && raw[i] == '$') ++i;
    const qsizetype lettersStart = i;
    while (i < n && ((raw[i] >= 'A' && raw[i] <= 'Z') || (raw[i] >= 'a' && raw[i] <= 'z'))) {
        col = col * 26 + ((raw[i] & ~0x20) - 'A' + 1);
        if (col > kMaxColumns) return false;
        ++i;
    }
    if (i == lettersStart) return false;
    while (i < n && raw[i] == '$') ++i;
    const qsizetype digitsStart = i;
    while (i < n && raw[i] >= '0' && raw[i] <= '9') {
        r = r * 10 + (raw[i] - '0');
        if (r > kMaxRows) return false;
        ++i;
    }
    if (i == digitsStart || i != n || r < 1) return false;
    *row = int(r - 1);
    *column = int(col - 1);
    return true;
}

bool isTrue(const std::string& value) {
    if (isAscii(value.data(), value.size())) {
        std::string_view text = value;
        const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        while (!text.empty() && space(text.front())) text.remove_prefix(1);
        while (!text.empty() && space(text.back())) text.remove_suffix(1);
        return text == "1";
    }
    return decodeUtf8(value).trimmed() == QLatin1String("1");
}

// Room for the cells the sheet says it uses (<dimension ref="A1:J100000">), within the cell
// budget: only address space until cells arrive, and it spares growing the arrays by copying.
void reserveForDimension(XmlScanner& xml, XlsxSheetContext& context, SheetBuilder& builder) {
    QByteArrayView ref;
    if (!xml.attribute("ref", &ref)) return;
    const qsizetype colon = ref.indexOf(':');
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;
    if (colon < 0 || !cellReference(ref.first(colon), &firstRow, &firstColumn) ||
        !cellReference(ref.sliced(colon + 1), &lastRow, &lastColumn) || lastRow < firstRow || lastColumn < firstColumn) {
        return;
    }
    const qint64 area = qint64(lastRow - firstRow + 1) * qint64(lastColumn - firstColumn + 1);
    const std::size_t cells = std::size_t(std::clamp<qint64>(std::min(area, context.cellBudget), 0, kMaxReservedCells));
    builder.reserve(cells);
    context.pool.reserveTexts(context.pool.size() + cells);
}

// The cells of a worksheet's XML into the builder; false with *error when the cell budget is
// spent.
bool scanSheet(XmlScanner& xml, XlsxSheetContext& context, SheetBuilder& builder, QString* error,
               qint64* refused) {
    TextPool& pool = context.pool;
    const std::vector<XlsxStyle>& styles = context.styles.cells;
    std::vector<FormattedTexts> formatted(context.styles.formats.size());
    std::size_t formattedBudget = kFormattedCacheSize;
    std::uint32_t trueText = kNotStored;
    std::uint32_t falseText = kNotStored;
    std::string value;
    std::string shown;
    int row = -1;
    int column = -1;
    bool inSheetData = false;
    for (;;) {
        const XmlScanner::Token token = xml.next();
        if (token == XmlScanner::Token::done) {
            break;
        }
        if (token == XmlScanner::Token::end) {
            if (xml.nameIs("sheetData")) break;
            continue;
        }
        if (xml.nameIs("sheetData")) {
            inSheetData = true;
            continue;
        }
        if (!inSheetData) {
            if (xml.nameIs("dimension")) reserveForDimension(xml, context, builder);
            continue;
        }
        if (xml.nameIs("row")) {
            QByteArrayView r;
            bool ok = false;
            const qint64 number = xml.attribute("r", &r) ? attributeInteger(r, &ok) : 0;
            row = ok ? int(std::clamp<qint64>(number - 1, -1, kMaxRows)) : row + 1;
            if (ok && (number < 1 || number > kMaxRows)) row = kMaxRows;  // refused below
            column = -1;
            continue;
        }
        if (!xml.nameIs("c")) {
            continue;
        }
        QByteArrayView raw;
        int cellRow = std::max(row, 0);
        int cellColumn = column + 1;
        if (xml.attribute("r", &raw) && !raw.isEmpty() && !cellReference(raw, &cellRow, &cellColumn)) {
            cellRow = kMaxRows;  // refused below; the place of the next cell is unchanged
        } else {
            row = cellRow;
            column = cellColumn;
        }
        const CellType type = xml.attribute("t", &raw) ? cellType(raw) : CellType::number;
        const int index = xml.attribute("s", &raw) ? styleIndex(raw) : 0;
        const XlsxStyle style = index >= 0 && std::size_t(index) < styles.size() ? styles[std::size_t(index)] : XlsxStyle{};
        bool hasValue = false;
        bool inlineText = false;
        for (;;) {
            const XmlScanner::Token inner = xml.next();
            if (inner == XmlScanner::Token::done) break;
            if (inner == XmlScanner::Token::end) {
                if (xml.nameIs("c")) break;
                continue;
            }
            if (xml.nameIs("v")) {
                value.clear();
                xml.readText(value, false);
                hasValue = true;
            } else if (xml.nameIs("is")) {
                value.clear();
                readRichText(xml, "is", value);
                decodeEscapesInPlace(value);
                hasValue = true;
                inlineText = true;
            } else {
                xml.skipElement();
            }
        }
        if (!hasValue) {
            continue;
        }
        if (cellRow >= kMaxRows || cellColumn >= kMaxColumns) {
            ++*refused;
            continue;
        }
        std::uint32_t text = kNotStored;
        if (type == CellType::sharedString) {
            bool ok = false;
            const qint64 shared = textInteger(value, &ok);
            if (ok && shared >= 0 && std::size_t(shared) < context.sharedStrings.size()) {
                text = context.sharedStrings[std::size_t(shared)];
            }
        } else if (type == CellType::boolean) {
            std::uint32_t& known = isTrue(value) ? trueText : falseText;
            if (known == kNotStored) known = pool.add(QByteArrayView(&known == &trueText ? "TRUE" : "FALSE"));
            text = known;
        } else if (type == CellType::escapedText) {
            if (!value.empty()) text = addEscaped(pool, value);
        } else if (type == CellType::text || inlineText) {
            if (!value.empty()) text = addUtf8(pool, value);
        } else {
            bool ok = false;
            const double number = textNumber(value, &ok);
            if (!ok) {
                if (!value.empty()) text = addUtf8(pool, value);
            } else if (style.format >= 0) {
                FormattedTexts& cache = formatted[std::size_t(style.format)];
                if (const std::uint32_t* known = cache.find(number)) {
                    text = *known;
                } else {
                    const QString formattedText =
                        context.styles.formats[std::size_t(style.format)].format(number, context.date1904);
                    if (!formattedText.isEmpty()) text = pool.add(QByteArrayView(formattedText.toUtf8()));
                    cache.insert(number, text, formattedBudget);
                }
            } else {
                shown.clear();
                if (!appendWrittenGeneral(value, number, shown)) NumberFormat::appendGeneral(number, shown);
                text = pool.add(QByteArrayView(shown.data(), qsizetype(shown.size())));
            }
        }
        if (text == kNotStored) {
            continue;
        }
        if (--context.cellBudget < 0) {
            *error = QStringLiteral("The workbook has more cells than can be shown");
            return false;
        }
        builder.add(cellRow, cellColumn, text, style.flags);
    }
    return true;
}

}  // namespace

QString decodeXlsxEscapes(QString text) {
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

bool readXlsxSharedStrings(ZipPackage& package, const QString& part, TextPool& pool,
                           std::vector<std::uint32_t>& ids, QString* error) {
    std::unique_ptr<QIODevice> device = package.openEntry(part, error);
    if (!device) {
        return false;
    }
    // A device's error text starts as a (translated) "Unknown error"; a crossed bound changes it.
    const QString noError = device->errorString();
    bool damaged = false;
    {
        PartReader reader;
        openPart(*device, part, reader);
        XmlScanner* xml = reader.scanner.get();
        std::string text;
        while (xml) {
            const XmlScanner::Token token = xml->next();
            if (token == XmlScanner::Token::done) break;
            if (token == XmlScanner::Token::start && xml->nameIs("si")) {
                text.clear();
                readRichText(*xml, "si", text);
                ids.push_back(addEscaped(pool, text));
            }
        }
        damaged = xml && xml->failed();
    }
    if (device->errorString() != noError) {
        *error = device->errorString();
        return false;
    }
    if (damaged) {
        qDebug().noquote() << "Damaged shared strings, read so far kept";
    }
    return true;
}

bool readXlsxSheet(ZipPackage& package, const QString& part, XlsxSheetContext& context,
                   SheetBuilder& builder, QString* error) {
    QString openError;
    std::unique_ptr<QIODevice> device = package.openEntry(part, &openError);
    if (!device) {
        qDebug().noquote() << "Missing sheet part" << part << openError;
        return true;
    }
    const QString noError = device->errorString();
    qint64 refused = 0;
    bool damaged = false;
    {
        PartReader reader;
        openPart(*device, part, reader);
        if (!reader.scanner) {
            return true;
        }
        if (!scanSheet(*reader.scanner, context, builder, error, &refused)) {
            return false;
        }
        damaged = reader.scanner->failed();
    }
    if (device->errorString() != noError) {
        *error = device->errorString();
        return false;
    }
    if (damaged) {
        qDebug().noquote() << "Damaged sheet" << part << "read so far kept";
    }
    if (refused > 0) {
        qDebug().noquote() << "Left out" << refused << "cells past XFD1048576 in" << part;
    }
    return true;
}

}  // namespace sheets
