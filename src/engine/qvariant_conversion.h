#pragma once

#include <QVariant>

#include "engine/encodable_value.h"

// Conversions between EncodableValue and the QVariant forms the app's Qt code uses.
namespace engine {

// null -> invalid QVariant; bool; int32 and int64 -> qint64; double; string -> QString;
// byte list -> QByteArray; list -> QVariantList; map -> QVariantMap; typed lists -> QVariantList
// of qint64 or double.
// QVariantMap needs text keys: integer keys become their decimal text, and entries with any other
// key kind are left out with a warning in the developer log.
QVariant toQVariant(const EncodableValue& value);

// Invalid or null-pointer QVariant -> null; bool; every integer type -> int32 when it fits, else
// int64; float and double -> double; QString, QChar and QUrl -> UTF-8 string; QByteArray -> byte
// list; QVariantList and QStringList -> list; QVariantMap and QVariantHash -> map with string keys.
// Other types become null with a warning in the developer log.
EncodableValue fromQVariant(const QVariant& value);

}  // namespace engine
