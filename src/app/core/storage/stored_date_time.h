#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// Date-time encodings of the stored records: whole milliseconds since 1970-01-01 00:00 UTC, and
// ISO 8601 text of the local time without a zone.
class StoredDateTime {
public:
    // Largest magnitude of milliseconds a record may hold (100,000,000 days either side of the
    // epoch); anything beyond is treated as undecodable.
    static constexpr qint64 kMaxMilliseconds = 8'640'000'000'000'000LL;

    // Milliseconds of the instant, rounded towards minus infinity. Throws std::invalid_argument
    // for an invalid date-time: storing one would make the record unreadable.
    static qint64 toMilliseconds(const QDateTime& dateTime);
    // The instant as a local date-time; none when out of range.
    static std::optional<QDateTime> fromMilliseconds(qint64 milliseconds);

    // "yyyy-MM-ddTHH:mm:ss.zzz" of the local time (years outside 0..9999 as a sign and six
    // digits). Throws std::invalid_argument for an invalid date-time.
    static QString toIso8601(const QDateTime& dateTime);
    // A general ISO 8601 date-time: date alone or with a time, optional fraction (digits past
    // milliseconds are dropped), optional "Z" or numeric zone. Without a zone the text is a local
    // time. The result is local; none when the text does not parse or a field is out of range.
    static std::optional<QDateTime> fromIso8601(const QString& text);
};
