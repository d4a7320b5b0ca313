#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "boxstore/value.h"

// Fields of the record maps stored in boxes. Writers append in call order (the map keeps its pair
// order). Readers give none when the value is not a map, the key is missing or null, or the field
// holds another kind; records treat that as undecodable (or as the field's default where one is
// documented). Texts are UTF-8 in the store.
class RecordFields {
public:
    static void putText(boxstore::Map& record, const char* key, const QString& value);
    static void putInteger(boxstore::Map& record, const char* key, qint64 value);
    static void putBoolean(boxstore::Map& record, const char* key, bool value);
    // Milliseconds since the epoch, rounded down.
    static void putMilliseconds(boxstore::Map& record, const char* key, const QDateTime& value);
    // ISO 8601 local time without a zone.
    static void putIsoDateTime(boxstore::Map& record, const char* key, const QDateTime& value);

    static std::optional<QString> text(const boxstore::Value& record, const char* key);
    // Only integers as the store returns them; a real number, even a whole one, is refused so a
    // record reads the same as it did when it was written.
    static std::optional<qint64> integer(const boxstore::Value& record, const char* key);
    static std::optional<int> integer32(const boxstore::Value& record, const char* key);
    static std::optional<bool> boolean(const boxstore::Value& record, const char* key);
    static std::optional<QDateTime> milliseconds(const boxstore::Value& record, const char* key);
    static std::optional<QDateTime> isoDateTime(const boxstore::Value& record, const char* key);
    // Whether the key is present with a non-null value.
    static bool has(const boxstore::Value& record, const char* key);
};
