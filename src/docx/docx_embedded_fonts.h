#pragma once

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <QList>
#include <QString>

#include "docx/docx_model.h"

// Fonts embedded in a document: de-obfuscated on reading, and registered with the font database
// for as long as one document shows them.
namespace docx {

// Undoes the obfuscation of an embedded font part: its first 32 bytes are XORed with the 16
// bytes of the font key (a GUID, taken from its last hex digits to its first). The data is left
// as it is when the key is not a GUID.
QByteArray deobfuscateFont(QByteArray data, const QString& fontKey);

// The registered fonts of one document; they are removed again when this goes away.
class EmbeddedFontSet {
public:
    EmbeddedFontSet() = default;
    explicit EmbeddedFontSet(const QList<EmbeddedFont>& fonts);
    ~EmbeddedFontSet();
    EmbeddedFontSet(const EmbeddedFontSet&) = delete;
    EmbeddedFontSet& operator=(const EmbeddedFontSet&) = delete;

    // The family the font database knows for a name the document uses ("" when none).
    QString familyFor(const QString& documentName) const;
    QStringList families() const;

private:
    QList<int> m_ids;
    QHash<QString, QString> m_families;  // lower-cased document name -> family
};

}  // namespace docx
