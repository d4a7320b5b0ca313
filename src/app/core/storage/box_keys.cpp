#include "core/storage/box_keys.h"

#include <QCryptographicHash>

boxstore::Key BoxKeys::forId(const QString& id) {
    const QByteArray utf8 = id.toUtf8();
    if (utf8.size() <= kMaxTextKeyBytes) {
        return boxstore::Key(utf8.toStdString());
    }
    const QByteArray digest = QCryptographicHash::hash(utf8, QCryptographicHash::Sha256).toHex();
    return boxstore::Key(std::string(kDigestPrefix) + digest.toStdString());
}
