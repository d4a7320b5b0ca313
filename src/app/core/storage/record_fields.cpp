#include "core/storage/record_fields.h"

#include <limits>

#include "core/storage/stored_date_time.h"
#include "core/utils/file_path_codec.h"

namespace {

const boxstore::Value* field(const boxstore::Value& record, const char* key) {
    if (!record.is<boxstore::Map>()) {
        return nullptr;
    }
    const boxstore::Value* value = record.find(key);
    return value != nullptr && !value->isNull() ? value : nullptr;
}

}  // namespace

void RecordFields::putText(boxstore::Map& record, const char* key, const QString& value) {
    record.emplace_back(key, FilePathCodec::toStoredText(value).toStdString());
}

void RecordFields::putInteger(boxstore::Map& record, const char* key, qint64 value) {
    record.emplace_back(key, std::int64_t{value});
}

void RecordFields::putBoolean(boxstore::Map& record, const char* key, bool value) {
    record.emplace_back(key, value);
}

void RecordFields::putMilliseconds(boxstore::Map& record, const char* key, const QDateTime& value) {
    putInteger(record, key, StoredDateTime::toMilliseconds(value));
}

void RecordFields::putIsoDateTime(boxstore::Map& record, const char* key, const QDateTime& value) {
    putText(record, key, StoredDateTime::toIso8601(value));
}

std::optional<QString> RecordFields::text(const boxstore::Value& record, const char* key) {
    const boxstore::Value* value = field(record, key);
    if (value == nullptr || !value->is<std::string>()) {
        return std::nullopt;
    }
    return FilePathCodec::fromStoredText(QByteArray::fromStdString(value->as<std::string>()));
}

std::optional<qint64> RecordFields::integer(const boxstore::Value& record, const char* key) {
    const boxstore::Value* value = field(record, key);
    if (value == nullptr || !value->is<std::int64_t>()) {
        return std::nullopt;
    }
    return value->as<std::int64_t>();
}

std::optional<int> RecordFields::integer32(const boxstore::Value& record, const char* key) {
    const std::optional<qint64> value = integer(record, key);
    if (!value || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

std::optional<bool> RecordFields::boolean(const boxstore::Value& record, const char* key) {
    const boxstore::Value* value = field(record, key);
    if (value == nullptr || !value->is<bool>()) {
        return std::nullopt;
    }
    return value->as<bool>();
}

std::optional<QDateTime> RecordFields::milliseconds(const boxstore::Value& record,
                                                    const char* key) {
    const std::optional<qint64> value = integer(record, key);
    return value ? StoredDateTime::fromMilliseconds(*value) : std::nullopt;
}

std::optional<QDateTime> RecordFields::isoDateTime(const boxstore::Value& record, const char* key) {
    const std::optional<QString> value = text(record, key);
    return value ? StoredDateTime::fromIso8601(*value) : std::nullopt;
}

bool RecordFields::has(const boxstore::Value& record, const char* key) {
    return field(record, key) != nullptr;
}
