#include "core/storage/typed_box_reads.h"

#include "core/storage/box_keys.h"
#include "core/storage/stored_value_type_error.h"
#include "core/utils/file_path_codec.h"

namespace {

template <typename T>
std::optional<T> read(const boxstore::Box& box, const QString& key, const char* kind) {
    const boxstore::Value value = box.get(BoxKeys::forId(key));
    if (value.isNull()) {
        return std::nullopt;
    }
    if (!value.is<T>()) {
        throw StoredValueTypeError(key, QString::fromLatin1(kind));
    }
    return value.as<T>();
}

}  // namespace

std::optional<QString> TypedBoxReads::text(const boxstore::Box& box, const QString& key) {
    const auto value = read<std::string>(box, key, "a text");
    return value ? std::optional<QString>(
                       FilePathCodec::fromStoredText(QByteArray::fromStdString(*value)))
                 : std::nullopt;
}

std::optional<qint64> TypedBoxReads::integer(const boxstore::Box& box, const QString& key) {
    return read<std::int64_t>(box, key, "an integer");
}

std::optional<bool> TypedBoxReads::boolean(const boxstore::Box& box, const QString& key) {
    return read<bool>(box, key, "a boolean");
}
