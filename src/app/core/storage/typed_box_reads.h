#pragma once

#include <QString>
#include <optional>

#include "boxstore/box.h"

// Reads of single box entries with a fixed kind (settings, reading positions, votes). A missing
// key or a stored null gives none; a value of another kind throws StoredValueTypeError.
// Integers are only what the store returns as integers: a stored real number is another kind.
class TypedBoxReads {
public:
    static std::optional<QString> text(const boxstore::Box& box, const QString& key);
    static std::optional<qint64> integer(const boxstore::Box& box, const QString& key);
    static std::optional<bool> boolean(const boxstore::Box& box, const QString& key);
};
