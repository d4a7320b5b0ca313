#include "sheets/number_format.h"

#include <QDate>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sheets {

namespace {

using Token = NumberFormat::Token;
using Section = NumberFormat::Section;

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

void addLiteral(Section& section, const QString& text) {
    if (!section.tokens.empty() && section.tokens.back().kind == Token::literal) {
        section.tokens.back().text += text;
        return;
    }
    Token token;
    token.text = text;
    section.tokens.push_back(token);
}

int run(const QString& code, int i, QChar c) {
    int n = 0;
    while (i + n < code.size() && code[i + n].toLower() == c) {
        ++n;
    }
    return n;
}

bool isNumberChar(QChar c) { return c == '0' || c == '#' || c == '?' || c == '.' || c == ','; }

// Reads a run of number placeholders starting at i into one token; returns the end.
int readNumber(const QString& code, int i, Token& token) {
    token.kind = Token::number;
    bool afterPoint = false;
    bool inExponent = false;
    bool inDenominator = false;
    int pendingCommas = 0;
    int n = code.size();
    while (i < n) {
        const QChar c = code[i];
        if (c == '0' || c == '#' || c == '?') {
            if (pendingCommas > 0 && !afterPoint && !inExponent && !inDenominator) {
                token.grouping = true;
            }
            pendingCommas = 0;
            if (inExponent) {
                ++token.exponentDigits;
            } else if (inDenominator) {
                ++token.denominatorDigits;
            } else if (afterPoint) {
                ++token.decimalsMax;
                if (c == '0') ++token.decimalsMin;
            } else if (c == '0') {
                ++token.intZeros;
            }
            ++i;
        } else if (c.isDigit() && inDenominator) {
            token.fixedDenominator = token.fixedDenominator * 10 + c.digitValue();
            ++i;
        } else if (c == '.' && !afterPoint && !inExponent && !inDenominator) {
            afterPoint = true;
            ++i;
        } else if (c == ',') {
            ++pendingCommas;
            ++i;
        } else if ((c == 'E' || c == 'e') && i + 1 < n && (code[i + 1] == '+' || code[i + 1] == '-') &&
                   !inExponent) {
            token.scientific = true;
            token.exponentPlus = code[i + 1] == '+';
            inExponent = true;
            i += 2;
        } else if (c == '/' && !inExponent && !afterPoint) {
            token.fraction = true;
            inDenominator = true;
            ++i;
        } else if (c == ' ' && !inDenominator && !afterPoint && i + 1 < n &&
                   (code[i + 1] == '?' || code[i + 1] == '#' || code[i + 1] == '0') &&
                   code.indexOf('/', i) > i) {
            // "# ?/?": the whole part, then the fraction.
            token.fraction = true;
            ++i;
        } else {
            break;
        }
    }
    token.scale = pendingCommas;
    return i;
}

// "[h]", "[mm]", "[ss]": elapsed time; "[$€-407]": a currency symbol with a locale; colours and
// conditions are skipped. Returns the index after the bracket.
int readBracket(Section& section, const QString& code, int i) {
    const int n = code.size();
    const int end = code.indexOf(']', i + 1);
    const QString inner = code.mid(i + 1, (end < 0 ? n : end) - i - 1);
    const QString lowerInner = inner.toLower();
    Token token;
    if (!lowerInner.isEmpty() && lowerInner.count('h') == lowerInner.size()) {
        token.kind = Token::elapsedHours;
    } else if (!lowerInner.isEmpty() && lowerInner.count('m') == lowerInner.size()) {
        token.kind = Token::elapsedMinutes;
    } else if (!lowerInner.isEmpty() && lowerInner.count('s') == lowerInner.size()) {
        token.kind = Token::elapsedSeconds;
    } else {
        token.kind = Token::literal;
    }
    if (token.kind != Token::literal) {
        token.width = int(inner.size());
        section.tokens.push_back(token);
        section.isDate = true;
    } else if (inner.startsWith('$')) {
        const int dash = inner.indexOf('-');
        addLiteral(section, inner.mid(1, (dash < 0 ? inner.size() : dash) - 1));
    }
    return end < 0 ? n : end + 1;
}

// ".0", ".00", ...: fractions of a second. `i` is at the point; returns the index after the zeros.
int readSubsecond(Section& section, const QString& code, int i) {
    Token sub;
    sub.kind = Token::subsecond;
    ++i;
    sub.width = run(code, i, '0');
    section.tokens.push_back(sub);
    return i + sub.width;
}

// A run of y, m, d, h, s or e; seconds may carry their fraction. Returns the index after it.
int readDatePart(Section& section, const QString& code, int i, QChar lower) {
    const int n = code.size();
    Token token;
    const int width = run(code, i, lower);
    token.width = width;
    switch (lower.unicode()) {
    case 'y': case 'e': token.kind = Token::year; break;
    case 'm': token.kind = Token::month; break;
    case 'd': token.kind = Token::day; break;
    case 'h': token.kind = Token::hour; break;
    default: token.kind = Token::second; break;
    }
    section.tokens.push_back(token);
    section.isDate = true;
    i += width;
    if (token.kind == Token::second && i + 1 < n && code[i] == '.' && code[i + 1] == '0') {
        i = readSubsecond(section, code, i);
    }
    return i;
}

// A percent sign before the number still scales it.
void applyPercents(Section& section) {
    int percents = 0;
    bool hasNumber = false;
    for (const Token& token : section.tokens) {
        if (token.kind == Token::literal) percents += int(token.text.count('%'));
        if (token.kind == Token::number) hasNumber = true;
    }
    if (hasNumber) {
        for (Token& token : section.tokens) {
            if (token.kind == Token::number) token.percent = percents;
        }
    }
}

// "m" is minutes after hours or before seconds.
void resolveMinutes(Section& section) {
    for (std::size_t k = 0; k < section.tokens.size(); ++k) {
        Token& token = section.tokens[k];
        if (token.kind != Token::month || token.width > 2) continue;
        bool minute = false;
        for (std::size_t p = k; p-- > 0;) {
            const Token::Kind kind = section.tokens[p].kind;
            if (kind == Token::literal) continue;
            minute = kind == Token::hour || kind == Token::elapsedHours;
            break;
        }
        for (std::size_t q = k + 1; !minute && q < section.tokens.size(); ++q) {
            const Token::Kind kind = section.tokens[q].kind;
            if (kind == Token::literal) continue;
            minute = kind == Token::second || kind == Token::elapsedSeconds;
            break;
        }
        if (minute) token.kind = Token::minute;
    }
}

Section parseSection(const QString& code) {
    Section section;
    const int n = code.size();
    int i = 0;
    while (i < n) {
        const QChar c = code[i];
        const QChar lower = c.toLower();
        if (c == '"') {
            const int end = code.indexOf('"', i + 1);
            addLiteral(section, code.mid(i + 1, (end < 0 ? n : end) - i - 1));
            i = end < 0 ? n : end + 1;
        } else if (c == '\\' && i + 1 < n) {
            addLiteral(section, code.mid(i + 1, 1));
            i += 2;
        } else if (c == '_' && i + 1 < n) {
            addLiteral(section, QStringLiteral(" "));
            i += 2;
        } else if (c == '*' && i + 1 < n) {
            i += 2;
        } else if (c == '[') {
            i = readBracket(section, code, i);
        } else if (code.mid(i, 7).compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) {
            Token token;
            token.kind = Token::general;
            section.tokens.push_back(token);
            section.isGeneral = true;
            i += 7;
        } else if (code.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0 ||
                   code.mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
            const bool longForm = code.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0;
            Token token;
            token.kind = Token::ampm;
            token.text = longForm ? QStringLiteral("AM/PM") : QStringLiteral("A/P");
            section.tokens.push_back(token);
            section.hasAmPm = true;
            i += longForm ? 5 : 3;
        } else if (lower == 'y' || lower == 'm' || lower == 'd' || lower == 'h' || lower == 's' ||
                   (lower == 'e' && (i + 1 >= n || (code[i + 1] != '+' && code[i + 1] != '-')))) {
            i = readDatePart(section, code, i, lower);
        } else if (c == '@') {
            Token token;
            token.kind = Token::textValue;
            section.tokens.push_back(token);
            section.hasText = true;
            ++i;
        } else if (c == '%') {
            for (Token& token : section.tokens) {
                if (token.kind == Token::number) ++token.percent;
            }
            addLiteral(section, QStringLiteral("%"));
            ++i;
        } else if ((c == '0' || c == '#' || c == '?' || (c == '.' && i + 1 < n && isNumberChar(code[i + 1]))) &&
                   !section.isDate) {
            Token token;
            i = readNumber(code, i, token);
            section.tokens.push_back(token);
        } else if (c == '.' && section.isDate && i + 1 < n && code[i + 1] == '0') {
            i = readSubsecond(section, code, i);
        } else {
            addLiteral(section, QString(c));
            ++i;
        }
    }
    applyPercents(section);
    resolveMinutes(section);
    return section;
}

QString groupThousands(const QString& digits) {
    QString out;
    const int n = int(digits.size());
    out.reserve(n + n / 3);
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

QString trimZeros(QString text) {
    if (text.contains('.')) {
        while (text.endsWith('0')) text.chop(1);
        if (text.endsWith('.')) text.chop(1);
    }
    return text;
}

// The integer part and the decimals of |value| with the token's rules.
QString formatFixed(double value, const Token& token) {
    QString text = QString::number(value, 'f', token.decimalsMax);
    QString intPart = text;
    QString decimals;
    const int point = int(text.indexOf('.'));
    if (point >= 0) {
        intPart = text.left(point);
        decimals = text.mid(point + 1);
    }
    while (decimals.size() > token.decimalsMin && decimals.endsWith('0')) decimals.chop(1);
    if (intPart == QLatin1String("0") && token.intZeros == 0) intPart.clear();
    while (intPart.size() < token.intZeros) intPart.prepend('0');
    if (token.grouping) intPart = groupThousands(intPart);
    if (token.decimalsMax > 0 && (!decimals.isEmpty() || token.decimalsMin == 0)) {
        return intPart + '.' + decimals;
    }
    return intPart;
}

QString formatScientific(double value, const Token& token) {
    int exponent = value == 0 ? 0 : int(std::floor(std::log10(value)));
    double mantissa = value == 0 ? 0 : value / std::pow(10.0, exponent);
    // Rounding may carry to 10.
    const double rounded = std::round(mantissa * std::pow(10.0, token.decimalsMax)) / std::pow(10.0, token.decimalsMax);
    if (rounded >= 10.0) {
        mantissa /= 10.0;
        ++exponent;
    }
    Token fixed = token;
    fixed.grouping = false;
    fixed.intZeros = std::max(1, token.intZeros);
    QString text = formatFixed(mantissa, fixed);
    QString exp = QString::number(std::abs(exponent));
    while (exp.size() < std::max(1, token.exponentDigits)) exp.prepend('0');
    text += 'E';
    text += exponent < 0 ? QStringLiteral("-") : (token.exponentPlus ? QStringLiteral("+") : QString());
    return text + exp;
}

QString formatFraction(double value, const Token& token) {
    double whole = std::floor(value);
    double rest = value - whole;
    int bestNum = 0;
    int bestDen = 1;
    if (token.fixedDenominator > 0) {
        bestDen = token.fixedDenominator;
        bestNum = int(std::round(rest * bestDen));
    } else {
        const int maxDen = token.denominatorDigits >= 3 ? 999 : token.denominatorDigits == 2 ? 99 : 9;
        double bestError = 2.0;
        for (int den = 1; den <= maxDen; ++den) {
            const int num = int(std::round(rest * den));
            const double error = std::abs(rest - double(num) / den);
            if (error < bestError - 1e-12) {
                bestError = error;
                bestNum = num;
                bestDen = den;
            }
        }
    }
    if (bestNum == bestDen) {
        whole += 1;
        bestNum = 0;
    }
    const QString wholeText = QString::number(whole, 'f', 0);
    if (bestNum == 0) {
        return wholeText;
    }
    const QString fraction = QString::number(bestNum) + '/' + QString::number(bestDen);
    return whole == 0 ? fraction : wholeText + ' ' + fraction;
}

QString pad(int value, int width) { return QString::number(value).rightJustified(width, '0'); }

}  // namespace

NumberFormat::NumberFormat(const QString& code) {
    // Split on ';' outside quotes and brackets.
    QString current;
    bool quoted = false;
    bool bracket = false;
    QStringList parts;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == '"' && !bracket) quoted = !quoted;
        if (!quoted && c == '[') bracket = true;
        if (!quoted && c == ']') bracket = false;
        if (c == '\\' && !quoted && i + 1 < code.size()) {
            current += c;
            current += code[++i];
            continue;
        }
        if (c == ';' && !quoted && !bracket) {
            parts << current;
            current.clear();
            continue;
        }
        current += c;
    }
    parts << current;
    for (const QString& part : parts) {
        m_sections.push_back(parseSection(part));
        if (m_sections.size() == 4) break;
    }
    m_isDate = !m_sections.empty() && m_sections.front().isDate;
}

QString NumberFormat::builtInCode(int id) {
    switch (id) {
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 5: return QStringLiteral("\"$\"#,##0_);(\"$\"#,##0)");
    case 6: return QStringLiteral("\"$\"#,##0_);[Red](\"$\"#,##0)");
    case 7: return QStringLiteral("\"$\"#,##0.00_);(\"$\"#,##0.00)");
    case 8: return QStringLiteral("\"$\"#,##0.00_);[Red](\"$\"#,##0.00)");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 11: return QStringLiteral("0.00E+00");
    case 12: return QStringLiteral("# ?/?");
    case 13: return QStringLiteral("# ?\?/?\?");
    case 14: return QStringLiteral("m/d/yyyy");
    case 15: return QStringLiteral("d-mmm-yy");
    case 16: return QStringLiteral("d-mmm");
    case 17: return QStringLiteral("mmm-yy");
    case 18: return QStringLiteral("h:mm AM/PM");
    case 19: return QStringLiteral("h:mm:ss AM/PM");
    case 20: return QStringLiteral("h:mm");
    case 21: return QStringLiteral("h:mm:ss");
    case 22: return QStringLiteral("m/d/yyyy h:mm");
    case 37: return QStringLiteral("#,##0_);(#,##0)");
    case 38: return QStringLiteral("#,##0_);[Red](#,##0)");
    case 39: return QStringLiteral("#,##0.00_);(#,##0.00)");
    case 40: return QStringLiteral("#,##0.00_);[Red](#,##0.00)");
    case 45: return QStringLiteral("mm:ss");
    case 46: return QStringLiteral("[h]:mm:ss");
    case 47: return QStringLiteral("mm:ss.0");
    case 48: return QStringLiteral("##0.0E+0");
    case 49: return QStringLiteral("@");
    default: return QString();
    }
}

QString NumberFormat::general(double value) {
    if (!std::isfinite(value)) {
        return QStringLiteral("#NUM!");
    }
    const double magnitude = std::abs(value);
    if (magnitude == 0) {
        return QStringLiteral("0");
    }
    if (magnitude >= 1e11 || magnitude < 1e-9) {
        QString text = QString::number(value, 'E', 5);  // 1.23457E+11
        const int e = int(text.indexOf('E'));
        QString mantissa = trimZeros(text.left(e));
        QString exponent = text.mid(e + 1);
        const QChar sign = exponent[0];
        exponent = exponent.mid(1);
        while (exponent.size() > 2 && exponent.startsWith('0')) exponent.remove(0, 1);
        return mantissa + 'E' + sign + exponent;
    }
    if (magnitude == std::floor(magnitude)) {
        return QString::number(value, 'f', 0);
    }
    const int intDigits = magnitude >= 1 ? int(std::floor(std::log10(magnitude))) + 1 : 1;
    return trimZeros(QString::number(value, 'f', std::max(0, 10 - intDigits)));
}

void NumberFormat::appendGeneral(double value, std::string& out) {
    const double magnitude = std::abs(value);
    if (std::isfinite(value) && magnitude < 1e11 && magnitude >= 1e-9) {
        char buffer[64];
        if (magnitude == std::floor(magnitude)) {
            const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
            if (ec == std::errc()) {
                out.append(buffer, end);
                return;
            }
        } else {
            const int intDigits = magnitude >= 1 ? int(std::floor(std::log10(magnitude))) + 1 : 1;
            const int precision = std::max(0, 10 - intDigits);
            // Both round correctly, but an exact half may round another way here than in
            // QString::number: a value can only be one when it has at most precision + 1 binary
            // places, and those go the slow way.
            const double scaled = std::ldexp(magnitude, precision + 1);
            if (scaled != std::floor(scaled)) {
                const auto [end, ec] =
                    std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
                if (ec == std::errc()) {
                    const char* first = buffer;
                    const char* last = end;
                    if (std::find(first, last, '.') != last) {
                        while (last > first && last[-1] == '0') --last;
                        if (last > first && last[-1] == '.') --last;
                    }
                    out.append(first, last);
                    return;
                }
            }
        }
    }
    out += general(value).toStdString();
}

QString NumberFormat::format(double value, bool date1904) const {
    if (m_sections.empty() || !std::isfinite(value)) {
        return general(value);
    }
    // One section: all values; two: non-negative, negative; three and more: positive, negative,
    // zero. A section of its own for negatives shows the magnitude (the code gives the sign).
    const std::size_t count = m_sections.size();
    if (value < 0 && count >= 2 && !m_sections[1].hasText) {
        return formatSection(m_sections[1], -value, date1904, false);
    }
    if (value == 0 && count >= 3 && !m_sections[2].hasText) {
        return formatSection(m_sections[2], 0, date1904, false);
    }
    return formatSection(m_sections[0], value, date1904, value < 0);
}

QString NumberFormat::formatSection(const Section& section, double value, bool date1904,
                                    bool negativeSign) const {
    if (section.isGeneral) {
        QString out;
        for (const Token& token : section.tokens) {
            out += token.kind == Token::general ? general(value) : token.text;
        }
        return out;
    }
    if (section.isDate) {
        if (value < 0 || value >= 2958466) {
            // Outside the calendar a spreadsheet shows hashes.
            return QStringLiteral("########");
        }
        double days = std::floor(value);
        qint64 ms = qint64(std::llround((value - days) * 86400000.0));
        const bool roundsToSecond = std::none_of(section.tokens.begin(), section.tokens.end(),
                                                 [](const Token& t) { return t.kind == Token::subsecond; });
        int subsecondDigits = 0;
        for (const Token& token : section.tokens) {
            if (token.kind == Token::subsecond) subsecondDigits = std::max(subsecondDigits, std::min(3, token.width));
        }
        const qint64 unit = roundsToSecond ? 1000 : subsecondDigits == 1 ? 100 : subsecondDigits == 2 ? 10 : 1;
        ms = (ms + unit / 2) / unit * unit;
        if (ms >= 86400000) {
            days += 1;
            ms -= 86400000;
        }
        QDate date;
        if (date1904) {
            date = QDate(1904, 1, 1).addDays(qint64(days));
        } else if (days < 61) {
            // The 1900 system counts a 29 February 1900 that never was.
            date = QDate(1899, 12, 31).addDays(qint64(days));
        } else {
            date = QDate(1899, 12, 30).addDays(qint64(days));
        }
        const int hours = int(ms / 3600000);
        const int minutes = int(ms / 60000 % 60);
        const int seconds = int(ms / 1000 % 60);
        const int millis = int(ms % 1000);
        const double totalSeconds = value * 86400.0;
        QString out;
        for (const Token& token : section.tokens) {
            switch (token.kind) {
            case Token::literal: out += token.text; break;
            case Token::year:
                out += token.width <= 2 ? pad(date.year() % 100, 2) : QString::number(date.year());
                break;
            case Token::month:
                if (token.width == 1) out += QString::number(date.month());
                else if (token.width == 2) out += pad(date.month(), 2);
                else if (token.width == 3) out += QString::fromLatin1(kMonths[date.month() - 1]).left(3);
                else if (token.width == 5) out += QString::fromLatin1(kMonths[date.month() - 1]).left(1);
                else out += QString::fromLatin1(kMonths[date.month() - 1]);
                break;
            case Token::day:
                if (token.width == 1) out += QString::number(date.day());
                else if (token.width == 2) out += pad(date.day(), 2);
                else if (token.width == 3) out += QString::fromLatin1(kDays[date.dayOfWeek() - 1]).left(3);
                else out += QString::fromLatin1(kDays[date.dayOfWeek() - 1]);
                break;
            case Token::hour: {
                int h = hours;
                if (section.hasAmPm) h = h % 12 == 0 ? 12 : h % 12;
                out += token.width >= 2 ? pad(h, 2) : QString::number(h);
                break;
            }
            case Token::minute: out += token.width >= 2 ? pad(minutes, 2) : QString::number(minutes); break;
            case Token::second: out += token.width >= 2 ? pad(seconds, 2) : QString::number(seconds); break;
            case Token::subsecond: {
                QString digits = pad(millis, 3).left(std::min(3, token.width));
                out += '.' + digits;
                break;
            }
            case Token::ampm: {
                const bool pm = hours >= 12;
                out += token.text == QLatin1String("A/P") ? QString(pm ? "P" : "A") : QString(pm ? "PM" : "AM");
                break;
            }
            case Token::elapsedHours:
                out += pad(int(std::floor(totalSeconds / 3600.0 + 1e-9)), token.width);
                break;
            case Token::elapsedMinutes:
                out += pad(int(std::floor(totalSeconds / 60.0 + 1e-9)), token.width);
                break;
            case Token::elapsedSeconds: out += pad(int(std::llround(totalSeconds)), token.width); break;
            default: break;
            }
        }
        return out;
    }
    QString out;
    bool numberDone = false;
    for (const Token& token : section.tokens) {
        if (token.kind == Token::literal) {
            out += token.text;
        } else if (token.kind == Token::number && !numberDone) {
            numberDone = true;
            double magnitude = std::abs(value) * std::pow(100.0, token.percent) / std::pow(1000.0, token.scale);
            QString digits;
            if (token.scientific) digits = formatScientific(magnitude, token);
            else if (token.fraction) digits = formatFraction(magnitude, token);
            else digits = formatFixed(magnitude, token);
            // A value that rounds to zero shows no minus sign.
            const bool allZero = std::none_of(digits.begin(), digits.end(),
                                              [](QChar c) { return c.isDigit() && c != '0'; });
            if (negativeSign && !allZero) out += '-';
            out += digits;
        } else if (token.kind == Token::general || token.kind == Token::textValue) {
            out += general(value);
        }
    }
    if (!numberDone && negativeSign && !out.isEmpty()) {
        out.prepend('-');
    }
    return out;
}

}  // namespace sheets
