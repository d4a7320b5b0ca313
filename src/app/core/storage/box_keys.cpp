#include "core/storage/box_keys.h"

#include <QCryptographicHash>

#include "core/utils/file_path_codec.h"

boxstore::Key BoxKeys::forId(const QString& id) {
    const QByteArray utf8 = FilePathCodec::toStoredText(id);
    if (utf8.size() <= kMaxTextKeyBytes) {
        return boxstore::Key(utf8.toStdString());
    }
    const QByteArray digest = QCryptographicHash::hash(utf8, QCryptographicHash::Sha256).toHex();
    return boxstore::Key(std::string(kDigestPrefix) + digest.toStdString());
}
