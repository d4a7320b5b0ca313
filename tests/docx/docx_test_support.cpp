#include "docx_test_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace docx_test {

QString writeDocx(const QTemporaryDir& dir, const QString& name, const QByteArray& bodyXml,
                  std::vector<std::pair<QString, QByteArray>> extra, const QByteArray& documentRels) {
    const QByteArray ns =
        "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
        "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
        "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"";
    std::vector<std::pair<QString, QByteArray>> parts{
        {"[Content_Types].xml", "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
        {"_rels/.rels",
         "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
         "Target=\"word/document.xml\"/></Relationships>"},
        {"word/document.xml", "<?xml version=\"1.0\"?><w:document " + ns + "><w:body>" + bodyXml + "</w:body></w:document>"},
        {"word/_rels/document.xml.rels",
         "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
             documentRels + "</Relationships>"},
    };
    for (auto& part : extra) {
        if (!part.first.endsWith(".rels") && !part.second.startsWith("<?xml") && part.first.endsWith(".xml")) {
            part.second = "<?xml version=\"1.0\"?>" + part.second;
        }
        parts.push_back(part);
    }
    return writeZip(dir, name, parts);
}

QByteArray paragraph(const QString& text, const QByteArray& properties) {
    return "<w:p>" + (properties.isEmpty() ? QByteArray() : "<w:pPr>" + properties + "</w:pPr>") +
           "<w:r><w:t xml:space=\"preserve\">" + text.toHtmlEscaped().toUtf8() + "</w:t></w:r></w:p>";
}

QString fixture(const char* name) {
    return QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/docx/") + QLatin1String(name);
}

}  // namespace docx_test
