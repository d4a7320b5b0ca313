#include <gtest/gtest.h>

#include <ostream>

#include "features/reader/tts/text/pdf_text_cleaner.h"

namespace {

struct CleaningCase {
    const char* name;
    QString input;
    QString expected;
    friend void PrintTo(const CleaningCase& c, std::ostream* os) { *os << c.name; }
};

class PdfTextCleanerCleaning : public testing::TestWithParam<CleaningCase> {};

TEST_P(PdfTextCleanerCleaning, GivesTheSpeakableText) {
    EXPECT_EQ(PdfTextCleaner::cleanPdfText(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, PdfTextCleanerCleaning,
    testing::Values(
        CleaningCase{"Empty", QString(), QString()},
        CleaningCase{"OnlyWhiteSpace", QStringLiteral(" \r\n\t "), QString()},
        CleaningCase{"BellHyphenAndBreaks", QStringLiteral("Hello\a wor-\n  ld\r\n\tnext"),
                     QStringLiteral("Hello world next")},
        CleaningCase{"HyphenatedWordJoined", QStringLiteral("co-\nop"), QStringLiteral("coop")},
        CleaningCase{"HyphenAfterSpaceKept", QStringLiteral("data -\n set"),
                     QStringLiteral("data - set")},
        CleaningCase{"HyphenWithoutLineBreakKept", QStringLiteral("well-known"),
                     QStringLiteral("well-known")},
        CleaningCase{"HyphenBeforeSpacesAndCrLf", QStringLiteral("exam-  \r\n\r\n  ple"),
                     QStringLiteral("example")},
        CleaningCase{"ControlCharactersRemoved",
                     QStringLiteral("a\x01"
                                    "b\x0B"
                                    "c\x0C"
                                    "d\x1F"
                                    "e\x7F"
                                    "f"),
                     QStringLiteral("abcdef")},
        CleaningCase{"NulRemoved", QString(QChar(0)) + QStringLiteral("x"), QStringLiteral("x")},
        CleaningCase{"UnicodeSpacesCollapsed", QStringLiteral("one\u00A0\u2003two\u3000 three"),
                     QStringLiteral("one two three")},
        CleaningCase{"NonAsciiLettersNotJoined", QStringLiteral("caf\u00E9-\nau"),
                     QStringLiteral("caf\u00E9- au")},
        CleaningCase{"LinesBecomeSpaces", QStringLiteral("  first\nsecond\r\rthird  "),
                     QStringLiteral("first second third")},
        CleaningCase{
            "DevanagariKept",
            QStringLiteral(
                "\u0928\u092E\u0938\u094D\u0924\u0947 \u0926\u0941\u0928\u093F\u092F\u093E"),
            QStringLiteral(
                "\u0928\u092E\u0938\u094D\u0924\u0947 \u0926\u0941\u0928\u093F\u092F\u093E")},
        CleaningCase{"EnglishWithoutLegacyWordsKept", QStringLiteral("The disk is used"),
                     QStringLiteral("The disk is used")},
        // "gS" and "dks" as whole words mark legacy Hindi: the page is converted.
        CleaningCase{"LegacyHindiConverted", QStringLiteral(";g dks gS"),
                     QStringLiteral("\u092F\u0939 \u0915\u094B \u0939\u0948")},
        // A legacy word inside a longer word is no mark.
        CleaningCase{"LegacyWordInsideWordIgnored", QStringLiteral("dksa usage"),
                     QStringLiteral("dksa usage")},
        // Real Devanagari beside legacy-looking words is already Unicode: not converted again.
        CleaningCase{"DevanagariWithLegacyWordNotConverted", QStringLiteral("\u0915 dks"),
                     QStringLiteral("\u0915 dks")}),
    [](const testing::TestParamInfo<CleaningCase>& info) { return info.param.name; });

struct ConversionCase {
    const char* name;
    QString input;
    QString expected;
    friend void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }
};

class PdfTextCleanerLegacyConversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(PdfTextCleanerLegacyConversion, GivesDevanagari) {
    EXPECT_EQ(PdfTextCleaner::convertLegacyHindiToUnicode(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, PdfTextCleanerLegacyConversion,
    testing::Values(
        ConversionCase{"Empty", QString(), QString()},
        ConversionCase{"Ko", QStringLiteral("dks"), QStringLiteral("\u0915\u094B")},
        // d becomes ka, then the f before it moves behind as the vowel sign i.
        ConversionCase{"Ki", QStringLiteral("fd"), QStringLiteral("\u0915\u093F")},
        ConversionCase{"Fa", QStringLiteral("Q+"), QStringLiteral("\u095E")},
        ConversionCase{"Fi", QStringLiteral("fQ+"), QStringLiteral("\u095E\u093F")},
        // Whole syllables first: "Fkk" is tha, not half-tha followed by two aa signs.
        ConversionCase{"Tha", QStringLiteral("Fkk"), QStringLiteral("\u0925\u093E")},
        ConversionCase{"Yah", QStringLiteral(";g"), QStringLiteral("\u092F\u0939")},
        ConversionCase{"Kamal", QStringLiteral("dey"), QStringLiteral("\u0915\u092E\u0932")},
        // The syllable "esa" goes before its letters (e alone is ma, s and a have no entry).
        ConversionCase{"SyllablesBeforeLetters", QStringLiteral("esa"),
                       QStringLiteral("\u092E\u0947\u0902")},
        ConversionCase{"LatinOneKeys", QStringLiteral("\u00C2\u00E7\u00FF"),
                       QStringLiteral("\u0939\u094D\u0928\u0915\u094D\u0924\u0926\u094D\u092D")},
        ConversionCase{"QuotesAreSha", QStringLiteral("\u2019\u201C"),
                       QStringLiteral("\u0936\u094D\u0937\u094D")},
        ConversionCase{"FBeforeNonDevanagariStays", QStringLiteral("f1"), QStringLiteral("f1")},
        ConversionCase{"KeysAreCaseSensitive", QStringLiteral("DKS"),
                       QStringLiteral("\u0915\u094D\u091C\u094D\u091ES")}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

TEST(PdfTextCleaner, FindsDevanagariOnlyInItsBlock) {
    EXPECT_TRUE(PdfTextCleaner::containsDevanagari(QStringLiteral("abc \u0900")));
    EXPECT_TRUE(PdfTextCleaner::containsDevanagari(QStringLiteral("\u097F")));
    EXPECT_FALSE(PdfTextCleaner::containsDevanagari(QStringLiteral("\u08FF\u0980 plain")));
    EXPECT_FALSE(PdfTextCleaner::containsDevanagari(QString()));
}

}  // namespace
