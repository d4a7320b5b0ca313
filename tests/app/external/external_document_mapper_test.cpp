#include <gtest/gtest.h>

#include <QDateTime>

#include <optional>

#include "core/services/external_document_mapper.h"

namespace {

struct Expected {
    QString name;
    DocumentType type;
    QString extension;
    qint64 size = 0;
};

struct Case {
    const char* label;
    engine::EncodableMap map;
    std::optional<Expected> expected;
};

engine::EncodableMap local(std::initializer_list<engine::EncodableMap::Entry> fields) {
    engine::EncodableMap map(fields);
    map.set("type", "local");
    return map;
}

engine::EncodableMap link(const char* url, const char* mimeType = nullptr) {
    engine::EncodableMap map{{"type", "url"}, {"url", url}};
    if (mimeType) {
        map.set("mimeType", mimeType);
    }
    return map;
}

// The document's id and path must be the map's "path" or "url".
QString addressOf(const engine::EncodableMap& map) {
    for (const char* key : {"path", "url"}) {
        if (const auto* value = map.find(std::string_view(key))) {
            return QString::fromStdString(value->get<std::string>());
        }
    }
    return {};
}

TEST(ExternalDocumentMapperTest, MapsHostDocumentMaps) {
    using T = DocumentType;
    const std::vector<Case> cases = {
        {"local file", local({{"path", "/d/a.docx"}, {"name", "a.docx"}, {"size", 1234}}),
         Expected{"a.docx", T::word, "docx", 1234}},
        {"local without name", local({{"path", "/d/x"}, {"size", 5}}),
         Expected{"document.pdf", T::pdf, "pdf", 5}},
        {"local without size", local({{"path", "/d/a.pdf"}, {"name", "a.pdf"}}),
         Expected{"a.pdf", T::pdf, "pdf", 0}},
        {"local null size", local({{"path", "/d/a.pdf"}, {"name", "a.pdf"}, {"size", nullptr}}),
         Expected{"a.pdf", T::pdf, "pdf", 0}},
        {"local size as double", local({{"path", "/d/a.csv"}, {"name", "a.csv"}, {"size", 12.9}}),
         Expected{"a.csv", T::excel, "csv", 12}},
        {"local 64-bit size",
         local({{"path", "/d/b.xlsx"}, {"name", "b.xlsx"}, {"size", std::int64_t{5'000'000'000}}}),
         Expected{"b.xlsx", T::excel, "xlsx", 5'000'000'000}},
        {"local empty path", local({{"path", ""}, {"name", "a.pdf"}}), std::nullopt},
        {"local without path", local({{"name", "a.pdf"}}), std::nullopt},
        {"local path not text", local({{"path", 7}, {"name", "a.pdf"}}), std::nullopt},
        {"local size not a number", local({{"path", "/d/a.pdf"}, {"size", "12"}}), std::nullopt},

        {"url edit page of a pdf",
         link("https://drive.google.com/file/d/abc/edit", "application/pdf"),
         Expected{"document.pdf", T::pdf, "pdf"}},
        {"url msword", link("https://example.com/files/report", "application/msword"),
         Expected{"report.doc", T::word, "doc"}},
        {"url docx mime",
         link("https://example.com/files/report",
              "application/vnd.openxmlformats-officedocument.wordprocessingml.document"),
         Expected{"report.docx", T::word, "docx"}},
        {"url word mime, .doc address", link("https://example.com/r.doc", "word"),
         Expected{"r.doc", T::word, "doc"}},
        {"url excel", link("https://example.com/data", "application/vnd.ms-excel"),
         Expected{"data.xlsx", T::excel, "xlsx"}},
        {"url excel, .xls address",
         link("https://example.com/data.xls", "application/vnd.ms-excel"),
         Expected{"data.xls", T::excel, "xls"}},
        {"url excel, .csv address",
         link("https://example.com/data.csv", "application/vnd.ms-excel"),
         Expected{"data.csv", T::excel, "csv"}},
        {"url mime upper case", link("https://example.com/t", "TEXT/CSV"),
         Expected{"t.xlsx", T::excel, "xlsx"}},
        {"url word before sheet", link("https://example.com/w", "word+sheet"),
         Expected{"w.docx", T::word, "docx"}},
        {"url detector: spreadsheet", link("https://example.com/files/budget.xlsx"),
         Expected{"budget.xlsx", T::excel, "xlsx"}},
        {"url detector: Google Docs", link("https://docs.google.com/document/d/xyz/edit"),
         Expected{"document.docx", T::word, "docx"}},
        {"url detector finds nothing: pdf", link("https://example.com/page", "text/html"),
         Expected{"page.pdf", T::pdf, "pdf"}},
        {"url without path", link("https://example.com", "application/pdf"),
         Expected{"document.pdf", T::pdf, "pdf"}},
        {"url trailing slash", link("https://example.com/files/", "application/pdf"),
         Expected{"document.pdf", T::pdf, "pdf"}},
        {"url preview page", link("https://example.com/x/preview", "application/pdf"),
         Expected{"document.pdf", T::pdf, "pdf"}},
        {"url encoded name keeps its extension",
         link("https://example.com/My%20Report.PDF", "application/pdf"),
         Expected{"My Report.PDF", T::pdf, "pdf"}},
        {"url encoded slash stays in the name",
         link("https://example.com/a%2Fb", "application/pdf"), Expected{"a/b.pdf", T::pdf, "pdf"}},
        {"url empty", link(""), std::nullopt},
        {"url missing", engine::EncodableMap{{"type", "url"}}, std::nullopt},

        {"unknown type", engine::EncodableMap{{"type", "ftp"}, {"url", "https://e.com/a.pdf"}},
         std::nullopt},
        {"missing type", engine::EncodableMap{{"path", "/d/a.pdf"}}, std::nullopt},
    };
    const QDateTime now(QDate(2024, 5, 6), QTime(7, 8, 9));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::optional<DocumentEntity> document =
            ExternalDocumentMapper::processDocumentData(c.map, now);
        ASSERT_EQ(document.has_value(), c.expected.has_value());
        if (!document) {
            continue;
        }
        const QString address = addressOf(c.map);
        EXPECT_EQ(document->id, address);
        EXPECT_EQ(document->path, address);
        EXPECT_EQ(document->name, c.expected->name);
        EXPECT_EQ(document->type, c.expected->type);
        EXPECT_EQ(document->extension, c.expected->extension);
        EXPECT_EQ(document->size, c.expected->size);
        EXPECT_EQ(document->modified, now);
        EXPECT_FALSE(document->isPinned);
    }
}

}  // namespace
