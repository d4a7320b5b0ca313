#pragma once

#include <QString>
#include <stdexcept>

// A box entry holds a value of another kind than its key is read as (a text under "themeMode",
// a number in the votes box). Reads throw it; the caller's error handling decides what follows.
class StoredValueTypeError : public std::runtime_error {
public:
    StoredValueTypeError(const QString& key, const QString& expectedKind);

    const QString& key() const { return m_key; }
    const QString& expectedKind() const { return m_expectedKind; }

private:
    QString m_key;
    QString m_expectedKind;
};
