#include "sheets/number_format.h"

#include <gtest/gtest.h>

using sheets::NumberFormat;

TEST(NumberFormat, ShowsValuesAsASpreadsheetDoes) {
    struct Case {
        const char* code;
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {"General", 42, "42"},
        {"General", 0.1 + 0.2, "0.3"},
        {"General", 1.0 / 3, "0.333333333"},
        {"General", -2.5, "-2.5"},
        {"General", 123456789012.0, "1.23457E+11"},
        {"0", 2.5, "3"},
        {"0.00", -1.005, "-1.00"},
        {"#,##0", 1234567, "1,234,567"},
        {"#,##0.00", 1234.5, "1,234.50"},
        {"0%", 0.256, "26%"},
        {"0.00%", 0.5, "50.00%"},
        {"0.00E+00", 12345, "1.23E+04"},
        {"0.00E+00", 0.00012, "1.20E-04"},
        {"# ?/?", 1.5, "1 1/2"},
        {"# ?\?/?\?", 0.3333, "1/3"},
        {"#,##0.00;(#,##0.00)", -1234.5, "(1,234.50)"},
        {"0;-0;\"zero\"", 0, "zero"},
        {"\"$\"#,##0.00", 9.5, "$9.50"},
        {"[$\xe2\x82\xac-407] #,##0.00", 3, "\xe2\x82\xac 3.00"},
        {"[Red]0.0", 1, "1.0"},
        {"#,##0,", 1234567, "1,235"},
        {"0.0#", 1.5, "1.5"},
        {"0.0#", 1.567, "1.57"},
        {"m/d/yyyy", 45366, "3/15/2024"},
        {"yyyy-mm-dd", 45366, "2024-03-15"},
        {"d-mmm-yy", 45366, "15-Mar-24"},
        {"dddd, mmmm d", 45366, "Friday, March 15"},
        {"h:mm AM/PM", 45366.75, "6:00 PM"},
        {"hh:mm:ss", 0.5 + 1.0 / 86400, "12:00:01"},
        {"m/d/yyyy h:mm", 43832.5729166667, "1/2/2020 13:45"},
        {"[h]:mm", 1.5, "36:00"},
        {"mm:ss.0", 1.0 / 86400 * 61.25, "01:01.3"},
        {"yyyy", -1, "########"},
        {"@", 5, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(NumberFormat(QString::fromUtf8(c.code)).format(c.value, false), QString::fromUtf8(c.expected));
    }
}

TEST(NumberFormat, Dates1904AndBuiltIns) {
    EXPECT_EQ(NumberFormat(QStringLiteral("yyyy-mm-dd")).format(43904, true), "2024-03-15");
    EXPECT_EQ(NumberFormat(QStringLiteral("yyyy-mm-dd")).format(1, false), "1900-01-01");
    EXPECT_EQ(NumberFormat::builtInCode(14), "m/d/yyyy");
    EXPECT_TRUE(NumberFormat(NumberFormat::builtInCode(22)).isDate());
    EXPECT_FALSE(NumberFormat(NumberFormat::builtInCode(4)).isDate());
}
