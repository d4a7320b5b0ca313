#include "engine/qvariant_conversion.h"

#include <limits>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantHash>
#include <QVariantList>
#include <QVariantMap>

#include "engine/engine_log.h"

namespace engine {

namespace {

template <typename T>
QVariantList toNumberList(const std::vector<T>& list) {
    QVariantList result;
    result.reserve(static_cast<qsizetype>(list.size()));
    for (const T element : list) {
        if constexpr (std::is_floating_point_v<T>) {
            result.append(static_cast<double>(element));
        } else {
            result.append(static_cast<qint64>(element));
        }
    }
    return result;
}

EncodableValue fromInteger(qint64 value) {
    if (value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max()) {
        return static_cast<std::int32_t>(value);
    }
    return static_cast<std::int64_t>(value);
}

EncodableValue fromText(const QString& text) {
    return text.toStdString();
}

template <typename Map>
EncodableValue fromStringKeyedMap(const Map& map) {
    EncodableMap result;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        result.set(fromText(it.key()), fromQVariant(it.value()));
    }
    return result;
}

}  // namespace

QVariant toQVariant(const EncodableValue& value) {
    return std::visit(
        [](const auto& content) -> QVariant {
            using T = std::decay_t<decltype(content)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return QVariant();
            } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, double>) {
                return QVariant(content);
            } else if constexpr (std::is_same_v<T, std::int32_t> ||
                                 std::is_same_v<T, std::int64_t>) {
                return QVariant(static_cast<qint64>(content));
            } else if constexpr (std::is_same_v<T, std::string>) {
                return QString::fromStdString(content);
            } else if constexpr (std::is_same_v<T, Uint8List>) {
                return QByteArray(reinterpret_cast<const char*>(content.data()),
                                  static_cast<qsizetype>(content.size()));
            } else if constexpr (std::is_same_v<T, EncodableList>) {
                QVariantList list;
                list.reserve(static_cast<qsizetype>(content.size()));
                for (const auto& element : content) {
                    list.append(toQVariant(element));
                }
                return list;
            } else if constexpr (std::is_same_v<T, EncodableMap>) {
                QVariantMap map;
                for (const auto& [key, entry] : content) {
                    if (const auto* text = key.template getIf<std::string>()) {
                        map.insert(QString::fromStdString(*text), toQVariant(entry));
                    } else if (const auto integer = key.toInt64()) {
                        map.insert(QString::number(*integer), toQVariant(entry));
                    } else {
                        qCWarning(lcEngine)
                            << "Map key cannot be a QVariantMap key, entry left out:"
                            << QString::fromStdString(key.toDebugString());
                    }
                }
                return map;
            } else {
                return toNumberList(content);
            }
        },
        value.variant());
}

EncodableValue fromQVariant(const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        return {};
    }
    switch (value.typeId()) {
        case QMetaType::Bool:
            return value.toBool();
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::UShort:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
            return fromInteger(value.toLongLong());
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            // Above INT64_MAX there is no exact integer form; wrap like the C++ conversion.
            return fromInteger(static_cast<qint64>(value.toULongLong()));
        case QMetaType::Float:
        case QMetaType::Double:
            return value.toDouble();
        case QMetaType::QString:
        case QMetaType::QChar:
            return fromText(value.toString());
        case QMetaType::QUrl:
            return fromText(value.toUrl().toString());
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            return Uint8List(bytes.begin(), bytes.end());
        }
        case QMetaType::QStringList: {
            EncodableList list;
            for (const QString& text : value.toStringList()) {
                list.push_back(fromText(text));
            }
            return list;
        }
        case QMetaType::QVariantList: {
            EncodableList list;
            for (const QVariant& element : value.toList()) {
                list.push_back(fromQVariant(element));
            }
            return list;
        }
        case QMetaType::QVariantMap:
            return fromStringKeyedMap(value.toMap());
        case QMetaType::QVariantHash:
            return fromStringKeyedMap(value.toHash());
        default:
            break;
    }
    qCWarning(lcEngine) << "QVariant of type" << value.typeName() << "has no channel form; null";
    return {};
}

}  // namespace engine
