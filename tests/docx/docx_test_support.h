#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <utility>
#include <vector>

#include "support/zip_writer.h"

// Small packages written by the tests: a zip of the given parts, and the minimal parts of a
// WordprocessingML document around a body.
namespace docx_test {

using test_support::writeZip;
// [Content_Types].xml, _rels/.rels, word/document.xml with `bodyXml` and word/_rels with
// `documentRels` (relationship elements), plus `extra` parts.
QString writeDocx(const QTemporaryDir& dir, const QString& name, const QByteArray& bodyXml,
                  std::vector<std::pair<QString, QByteArray>> extra = {}, const QByteArray& documentRels = {});
QByteArray paragraph(const QString& text, const QByteArray& properties = {});
QString fixture(const char* name);

}  // namespace docx_test
