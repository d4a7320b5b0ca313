#pragma once

#include <QString>

#include <string>
#include <vector>

namespace sheets {

// A cell number format ("0.00%", "#,##0", "d-mmm-yy", "[h]:mm", "0.00;(0.00)", ...) made ready
// once and applied to many values, giving the text a spreadsheet shows. Colours and conditions
// are ignored; dates are in US English.
class NumberFormat {
public:
    NumberFormat() = default;  // General
    explicit NumberFormat(const QString& code);

    // The code of a built-in format id ("" for General and for ids without one).
    static QString builtInCode(int id);
    // General: integers as they are, others to about eleven characters, very large or small
    // values in scientific form.
    static QString general(double value);
    // The same text as general(), appended to `out` as UTF-8 without building a QString.
    static void appendGeneral(double value, std::string& out);

    bool isDate() const { return m_isDate; }
    QString format(double value, bool date1904) const;

    struct Token;
    struct Section {
        std::vector<Token> tokens;
        bool isDate = false;
        bool isGeneral = false;
        bool hasAmPm = false;
        bool hasText = false;
    };

private:
    QString formatSection(const Section& section, double value, bool date1904, bool negativeSign) const;

    std::vector<Section> m_sections;
    bool m_isDate = false;
};

struct NumberFormat::Token {
    enum Kind { literal, number, year, month, day, hour, minute, second, subsecond, ampm,
                elapsedHours, elapsedMinutes, elapsedSeconds, general, textValue };
    Kind kind = literal;
    QString text;     // literal; for ampm "AM/PM" or "A/P"
    int width = 0;    // letters (yy=2), subsecond digits
    // number
    int intZeros = 0;
    bool grouping = false;
    int decimalsMin = 0;
    int decimalsMax = 0;
    int scale = 0;        // trailing commas (thousands each)
    int percent = 0;
    bool scientific = false;
    int exponentDigits = 0;
    bool exponentPlus = false;
    bool fraction = false;
    int denominatorDigits = 0;
    int fixedDenominator = 0;
};

}  // namespace sheets
