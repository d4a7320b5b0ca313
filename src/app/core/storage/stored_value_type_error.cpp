#include "core/storage/stored_value_type_error.h"

StoredValueTypeError::StoredValueTypeError(const QString& key, const QString& expectedKind)
    : std::runtime_error(QStringLiteral("The stored value of \"%1\" is not %2.")
                             .arg(key, expectedKind)
                             .toStdString()),
      m_key(key),
      m_expectedKind(expectedKind) {}
