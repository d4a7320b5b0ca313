#pragma once

#include <QString>

// Prepares the text of a PDF page for speech: drops control characters, joins words broken at a
// line end, collapses white space, and turns text in a legacy Hindi font encoding into
// Devanagari. Pure functions; any thread.
class PdfTextCleaner {
public:
    static QString cleanPdfText(const QString& text);
    // Whether the text has a character of the Devanagari block (U+0900 to U+097F).
    static bool containsDevanagari(const QString& text);
    // Applies the legacy table in order, then moves each "f" (the vowel sign i, typed before its
    // consonant) behind the Devanagari character that follows it.
    static QString convertLegacyHindiToUnicode(const QString& text);

private:
    static bool isLegacyHindi(const QString& text);
};
