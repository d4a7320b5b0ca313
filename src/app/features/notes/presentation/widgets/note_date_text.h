#pragma once

#include <QDateTime>
#include <QString>

// Note dates as the notes screens show them, in US English whatever the interface language.
class NoteDateText {
public:
    // "Jan 5, 2026 3:07 PM" (note cards).
    static QString abbreviated(const QDateTime& dateTime);
    // "January 5, 2026 3:07 PM" (the note screen).
    static QString full(const QDateTime& dateTime);
};
