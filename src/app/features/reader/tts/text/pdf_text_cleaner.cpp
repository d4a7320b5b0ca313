#include "features/reader/tts/text/pdf_text_cleaner.h"

#include <QRegularExpression>

#include "features/reader/tts/text/legacy_hindi_table.h"

namespace {

// Patterns follow the ECMAScript meaning the cleaning rules were written in: \w is ASCII only
// (PCRE's default without UCP) and \s is the full Unicode white space set, spelled out below
// because PCRE's \s is ASCII only without UCP.
#define VELMORA_WHITE_SPACE \
    "\\t\\n\\x{0B}\\f\\r "  \
    "\\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}"

const QRegularExpression& controlCharacters() {
    static const QRegularExpression pattern(
        QStringLiteral("[\\x{00}-\\x{08}\\x{0B}\\x{0C}\\x{0E}-\\x{1F}\\x{7F}]"));
    return pattern;
}

const QRegularExpression& brokenWord() {
    static const QRegularExpression pattern(QStringLiteral("([A-Za-z0-9_]+)-[" VELMORA_WHITE_SPACE
                                                           "]*[\\r\\n]+[" VELMORA_WHITE_SPACE
                                                           "]*([A-Za-z0-9_]+)"));
    return pattern;
}

const QRegularExpression& lineBreaks() {
    static const QRegularExpression pattern(QStringLiteral("[\\r\\n]+"));
    return pattern;
}

const QRegularExpression& whiteSpaceRun() {
    static const QRegularExpression pattern(QStringLiteral("[" VELMORA_WHITE_SPACE "]+"));
    return pattern;
}

// Common Hindi words as a legacy font's text extraction spells them.
const QRegularExpression& legacyHindiWords() {
    static const QRegularExpression pattern(
        QStringLiteral("\\b(dks|gS|os|rd|esa|dh|dk|ds|ls|ij|us|Fkk|fjd|gqvk|vkg|fgl)\\b"));
    return pattern;
}

const QRegularExpression& vowelSignI() {
    static const QRegularExpression pattern(QStringLiteral("f([\\x{0900}-\\x{097F}])"));
    return pattern;
}

#undef VELMORA_WHITE_SPACE

}  // namespace

QString PdfTextCleaner::cleanPdfText(const QString& text) {
    if (text.isEmpty()) {
        return QString();
    }
    QString result = text;
    result.remove(controlCharacters());
    result.replace(brokenWord(), QStringLiteral("\\1\\2"));
    result.replace(lineBreaks(), QStringLiteral(" "));
    result.replace(QLatin1Char('\t'), QLatin1Char(' '));
    result.replace(whiteSpaceRun(), QStringLiteral(" "));
    // Every white space run is a single space by now.
    if (result.startsWith(QLatin1Char(' '))) {
        result.remove(0, 1);
    }
    if (result.endsWith(QLatin1Char(' '))) {
        result.chop(1);
    }
    return isLegacyHindi(result) ? convertLegacyHindiToUnicode(result) : result;
}

bool PdfTextCleaner::containsDevanagari(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x0900 && c.unicode() <= 0x097F) {
            return true;
        }
    }
    return false;
}

QString PdfTextCleaner::convertLegacyHindiToUnicode(const QString& text) {
    if (text.isEmpty()) {
        return QString();
    }
    QString result = text;
    for (const LegacyHindiEntry& entry : legacyHindiTable()) {
        result.replace(QString::fromUtf16(entry.key), QString::fromUtf16(entry.replacement),
                       Qt::CaseSensitive);
    }
    result.replace(vowelSignI(), QStringLiteral("\\1\u093F"));
    return result;
}

bool PdfTextCleaner::isLegacyHindi(const QString& text) {
    return !containsDevanagari(text) && legacyHindiWords().match(text).hasMatch();
}
