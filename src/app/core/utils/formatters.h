#pragma once

#include <QDateTime>
#include <QString>

// Display texts of sizes and dates. Dates are in US English whatever the interface language.
class Formatters {
public:
    // "0 B" for 0 or less; otherwise one decimal and the largest unit up to TB that keeps the
    // value under 1024 (the rounding comes after the unit is chosen: 1048575 is "1024.0 KB").
    static QString formatBytes(qint64 bytes);
    // Abbreviated month, day and year of the local date ("Mar 7, 2025"); no time of day. Empty
    // for an invalid date-time.
    static QString formatDate(const QDateTime& date);
    // The local date as formatDate gives it, then the hour and minute with AM/PM
    // ("Mar 7, 2025 3:04 PM"). Empty for an invalid date-time.
    static QString formatDateTime(const QDateTime& dateTime);
};
