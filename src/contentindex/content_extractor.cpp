#include "contentindex/content_extractor.h"

#include <QFileInfo>
#include <QPdfDocument>
#include <QPdfSelection>

#include <time.h>

#include "docx/docx_layout.h"
#include "docx/docx_reader.h"
#include "sheets/spreadsheet_reader.h"

namespace contentindex {

namespace {

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Keeps count of the text given and of the time spent, and groups parts into units.
class Writer {
public:
    Writer(const ExtractLimits& limits, const std::function<bool()>& proceed,
           const std::function<void(Unit&&)>& sink, ExtractResult& result)
        : m_limits(limits), m_proceed(proceed), m_sink(sink), m_result(result), m_start(threadCpuSeconds()) {}

    // False when reading should end (result set).
    bool check() {
        if (m_stopped) return false;
        if (threadCpuSeconds() - m_start > m_limits.timeoutSeconds) {
            return stop(Outcome::timeout, QStringLiteral("took longer than %1 s").arg(m_limits.timeoutSeconds));
        }
        if (m_proceed && !m_proceed()) return stop(Outcome::cancelled, QString());
        return true;
    }

    // A part of the current group; the group goes out when it is long enough.
    bool addPart(const QString& raw, const Place& place) {
        if (m_stopped) return false;
        QString text = cleanText(raw);
        if (text.trimmed().isEmpty()) return true;
        if (!m_unit.parts.isEmpty() && m_unit.text.size() + text.size() > m_limits.unitChars) {
            if (!flush()) return false;
        }
        if (!m_unit.parts.isEmpty()) m_unit.text += QLatin1Char('\n');
        m_unit.text += text;
        m_unit.parts.append(place);
        if (m_unit.text.size() >= m_limits.unitChars) return flush();
        return true;
    }

    bool flush() {
        if (m_unit.parts.isEmpty()) return !m_stopped;
        qint64 size = m_unit.text.size();
        if (m_result.chars + size > m_limits.maxTextChars) {
            m_unit.text.truncate(int(std::max<qint64>(0, m_limits.maxTextChars - m_result.chars)));
            // Parts past the cut would point beyond the text.
            const int keep = int(m_unit.text.count(QLatin1Char('\n'))) + 1;
            m_unit.parts.resize(std::min<qsizetype>(keep, m_unit.parts.size()));
            size = m_unit.text.size();
            m_result.truncated = true;
        }
        m_result.chars += size;
        if (size > 0) m_sink(std::move(m_unit));
        m_unit = Unit();
        if (m_result.truncated) {
            m_result.detail = QStringLiteral("text cut at %1 characters").arg(m_limits.maxTextChars);
            m_stopped = true;  // the rest is left out; what was read stays
            return false;
        }
        return check();
    }

    bool stop(Outcome outcome, const QString& detail) {
        m_result.outcome = outcome;
        m_result.detail = detail;
        m_stopped = true;
        return false;
    }
    bool stopped() const { return m_stopped; }

    ExtractResult& finish() {
        if (!m_stopped) flush();
        if (m_result.outcome == Outcome::indexed && m_result.chars == 0 && !m_result.truncated) {
            m_result.outcome = Outcome::noText;
        }
        return m_result;
    }

private:
    const ExtractLimits& m_limits;
    const std::function<bool()>& m_proceed;
    const std::function<void(Unit&&)>& m_sink;
    ExtractResult& m_result;
    Unit m_unit;
    double m_start;
    bool m_stopped = false;
};

void readPdf(const QString& path, Writer& out) {
    QPdfDocument document;
    const QPdfDocument::Error error = document.load(path);
    if (error == QPdfDocument::Error::IncorrectPassword) {
        out.stop(Outcome::password, QStringLiteral("needs a password"));
        return;
    }
    if (error != QPdfDocument::Error::None || document.status() != QPdfDocument::Status::Ready) {
        out.stop(Outcome::damaged, QStringLiteral("the PDF engine could not open it (%1)").arg(int(error)));
        return;
    }
    const int pages = document.pageCount();
    if (pages <= 0) {
        out.stop(Outcome::damaged, QStringLiteral("no pages"));
        return;
    }
    for (int page = 0; page < pages; ++page) {
        if (!out.check()) return;
        Place place;
        place.page = page;
        if (!out.addPart(document.getAllText(page).text(), place) || !out.flush()) return;
    }
}

void readWord(const QString& path, Writer& out) {
    docx::ReadResult read = docx::Reader::read(path);
    if (!read.document) {
        out.stop(Outcome::damaged, read.error);
        return;
    }
    if (!out.check()) return;
    const QStringList blocks = docx::Layout::blockTextsOf(std::move(*read.document));
    read.document.reset();
    for (int i = 0; i < blocks.size(); ++i) {
        Place place;
        place.block = i;
        if (!out.addPart(blocks.at(i), place)) return;
        if ((i & 255) == 255 && !out.check()) return;
    }
}

void readSheets(const QString& path, Format format, const ExtractLimits& limits, Writer& out) {
    sheets::ReadLimits readLimits;
    readLimits.maxCells = limits.maxCells;
    readLimits.maxCsvBytes = limits.maxCsvBytes;
    const sheets::ReadResult read =
        format == Format::csv ? sheets::readCsv(path, readLimits) : sheets::readWorkbook(path, readLimits);
    if (!read.ok()) {
        const bool bounds = read.error.contains(QLatin1String("too"), Qt::CaseInsensitive) ||
                            read.error.contains(QLatin1String("limit"), Qt::CaseInsensitive);
        out.stop(bounds ? Outcome::tooLarge : Outcome::damaged, read.error);
        return;
    }
    const sheets::Workbook& book = *read.workbook;
    for (int s = 0; s < int(book.sheets.size()); ++s) {
        const sheets::Sheet& sheet = book.sheets[s];
        int count = 0;
        sheet.forEachCell([&](int row, int column, const sheets::Sheet::Cell& cell) {
            if (out.stopped()) return;
            if ((++count & 4095) == 0 && !out.check()) return;
            Place place;
            place.sheet = s;
            place.row = row;
            place.column = column;
            out.addPart(sheet.pool().text(cell.text), place);
        });
        // A unit never spans two sheets.
        if (!out.flush()) return;
    }
}

}  // namespace

Format formatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"pdf") return Format::pdf;
    if (suffix == u"docx") return Format::word;
    if (suffix == u"xlsx" || suffix == u"xlsm" || suffix == u"xls") return Format::workbook;
    if (suffix == u"csv") return Format::csv;
    return Format::none;
}

QString outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::indexed: return QStringLiteral("indexed");
        case Outcome::password: return QStringLiteral("password");
        case Outcome::damaged: return QStringLiteral("damaged");
        case Outcome::tooLarge: return QStringLiteral("too-large");
        case Outcome::timeout: return QStringLiteral("timeout");
        case Outcome::noText: return QStringLiteral("no-text");
        case Outcome::cancelled: return QStringLiteral("cancelled");
        case Outcome::unsupported: return QStringLiteral("unsupported");
    }
    return QStringLiteral("damaged");
}

Outcome outcomeFromName(const QString& name) {
    for (Outcome o : {Outcome::indexed, Outcome::password, Outcome::damaged, Outcome::tooLarge, Outcome::timeout,
                      Outcome::noText, Outcome::cancelled, Outcome::unsupported}) {
        if (outcomeName(o) == name) return o;
    }
    return Outcome::damaged;
}

QString cleanText(QString text) {
    text = text.normalized(QString::NormalizationForm_C);
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0x2028 || u == 0x2029 || u == 0xFFFC) c = QLatin1Char(' ');
    }
    return text;
}

ExtractResult extract(const QString& path, Format format, const ExtractLimits& limits,
                      const std::function<bool()>& proceed, const std::function<void(Unit&&)>& sink) {
    ExtractResult result;
    const QFileInfo info(path);
    if (!info.isFile()) {
        result.outcome = Outcome::damaged;
        result.detail = QStringLiteral("not a readable file");
        return result;
    }
    const qint64 bound = format == Format::csv        ? limits.maxCsvBytes
                         : format == Format::workbook ? limits.maxSpreadsheetBytes
                                                      : limits.maxFileBytes;
    if (info.size() > bound) {
        result.outcome = Outcome::tooLarge;
        result.detail = QStringLiteral("%1 bytes, more than %2").arg(info.size()).arg(bound);
        return result;
    }
    Writer out(limits, proceed, sink, result);
    if (!out.check()) return result;
    switch (format) {
        case Format::pdf: readPdf(path, out); break;
        case Format::word: readWord(path, out); break;
        case Format::workbook:
        case Format::csv: readSheets(path, format, limits, out); break;
        case Format::none:
            out.stop(Outcome::unsupported, QString());
            return result;
    }
    return out.finish();
}

}  // namespace contentindex
