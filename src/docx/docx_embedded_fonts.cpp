#include "docx/docx_embedded_fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QSet>

namespace docx {

QByteArray deobfuscateFont(QByteArray data, const QString& fontKey) {
    QString hex = fontKey;
    hex.remove(QLatin1Char('{')).remove(QLatin1Char('}')).remove(QLatin1Char('-'));
    if (hex.size() != 32 || data.size() < 32) return data;
    unsigned char key[16];
    for (int i = 0; i < 16; ++i) {
        bool ok = false;
        key[i] = static_cast<unsigned char>(hex.mid(30 - 2 * i, 2).toUInt(&ok, 16));
        if (!ok) return data;
    }
    for (int i = 0; i < 32; ++i) {
        data[i] = static_cast<char>(static_cast<unsigned char>(data[i]) ^ key[i % 16]);
    }
    return data;
}

EmbeddedFontSet::EmbeddedFontSet(const QList<EmbeddedFont>& fonts) {
    for (const EmbeddedFont& font : fonts) {
        const int id = QFontDatabase::addApplicationFontFromData(font.data);
        if (id < 0) continue;
        m_ids.append(id);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty()) m_families.insert(font.name.toLower(), families.first());
    }
}

EmbeddedFontSet::~EmbeddedFontSet() {
    for (int id : m_ids) QFontDatabase::removeApplicationFont(id);
}

QString EmbeddedFontSet::familyFor(const QString& documentName) const {
    return m_families.value(documentName.toLower());
}

QStringList EmbeddedFontSet::families() const {
    QStringList out = m_families.values();
    out.removeDuplicates();
    return out;
}

}  // namespace docx
