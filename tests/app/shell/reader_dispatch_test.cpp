#include <tuple>

#include <gtest/gtest.h>

#include <QVariantMap>

#include "app/reader/reader_dispatch.h"

namespace {

DocumentEntity document(const QString& path, DocumentType type) {
    DocumentEntity entity;
    entity.id = path;
    entity.path = path;
    entity.name = path.section('/', -1);
    entity.type = type;
    return entity;
}

const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1'800'000'000);

ReaderTarget resolve(const QVariant& argument) {
    return ReaderDispatch::resolve(argument, [] { return kNow; });
}

}  // namespace

TEST(ReaderDispatchTest, LocalDocumentsGoByExtensionThenType) {
    struct Row {
        QString path;
        DocumentType type;
        ReaderKind expected;
    };
    const Row rows[] = {
        {"/docs/a.pdf", DocumentType::unknown, ReaderKind::pdf},
        {"/docs/A.PDF", DocumentType::unknown, ReaderKind::pdf},
        {"/docs/noext", DocumentType::pdf, ReaderKind::pdf},
        {"/docs/old.doc", DocumentType::unknown, ReaderKind::word},
        {"/docs/b.docx", DocumentType::unknown, ReaderKind::word},
        {"/docs/noext", DocumentType::word, ReaderKind::word},
        {"/docs/data.CSV", DocumentType::unknown, ReaderKind::excel},
        {"/docs/s.xls", DocumentType::unknown, ReaderKind::excel},
        {"/docs/s.xlsx", DocumentType::unknown, ReaderKind::excel},
        {"/docs/noext", DocumentType::excel, ReaderKind::excel},
        // The extension decides before the type.
        {"/docs/a.pdf", DocumentType::excel, ReaderKind::pdf},
        // A dot in a folder name is not an extension.
        {"/docs/v1.pdf/readme", DocumentType::unknown, ReaderKind::unsupported},
    };
    for (const Row& row : rows) {
        const ReaderTarget target = resolve(QVariant::fromValue(document(row.path, row.type)));
        EXPECT_EQ(target.kind, row.expected) << row.path.toStdString();
        if (row.expected != ReaderKind::unsupported) {
            EXPECT_EQ(target.document, document(row.path, row.type));
            EXPECT_FALSE(target.isExternal);
        }
    }
    const ReaderTarget text = resolve(QVariant::fromValue(document("/docs/notes.txt", DocumentType::unknown)));
    EXPECT_EQ(text.kind, ReaderKind::unsupported);
    EXPECT_EQ(text.unsupportedMessage, "Format not supported yet.");
}

TEST(ReaderDispatchTest, MapArgumentsCarryPageNoteAndExternalFlagToThePdfReaderOnly) {
    NoteEntity note;
    note.id = "note_1";
    note.pageNumber = 4;
    QVariantMap map{{"document", QVariant::fromValue(document("/d/a.pdf", DocumentType::pdf))},
                    {"initialPage", 7},
                    {"initialNote", QVariant::fromValue(note)},
                    {"isExternal", true}};
    ReaderTarget pdf = resolve(map);
    EXPECT_EQ(pdf.kind, ReaderKind::pdf);
    EXPECT_EQ(pdf.initialPage, 7);
    EXPECT_EQ(pdf.initialNote, note);
    EXPECT_TRUE(pdf.isExternal);

    map["document"] = QVariant::fromValue(document("/d/a.docx", DocumentType::word));
    const ReaderTarget word = resolve(map);
    EXPECT_EQ(word.kind, ReaderKind::word);
    EXPECT_FALSE(word.initialPage.has_value());
    EXPECT_TRUE(word.isExternal);

    // Only a real true counts; a page that is not an integer is no page.
    map["document"] = QVariant::fromValue(document("/d/a.pdf", DocumentType::pdf));
    map["isExternal"] = "true";
    map["initialPage"] = "7";
    pdf = resolve(map);
    EXPECT_FALSE(pdf.isExternal);
    EXPECT_FALSE(pdf.initialPage.has_value());
}

TEST(ReaderDispatchTest, ASearchToRunOnOpeningReachesEveryReader) {
    const ReaderSearchRequest search{"total", ContentLocation{.sheet = 1, .row = 2, .column = 3}};
    for (const auto& [path, type, kind] :
         {std::tuple{"/d/a.pdf", DocumentType::pdf, ReaderKind::pdf},
          std::tuple{"/d/a.docx", DocumentType::word, ReaderKind::word},
          std::tuple{"/d/a.xlsx", DocumentType::excel, ReaderKind::excel}}) {
        const ReaderTarget target = resolve(QVariantMap{
            {"document", QVariant::fromValue(document(path, type))}, {"initialSearch", QVariant::fromValue(search)}});
        EXPECT_EQ(target.kind, kind);
        EXPECT_EQ(target.initialSearch, search) << path;
    }
    // A blank query or a value of another kind is no search.
    for (const QVariant& value : {QVariant::fromValue(ReaderSearchRequest{"  ", {}}), QVariant("total")}) {
        const ReaderTarget target =
            resolve(QVariantMap{{"document", QVariant::fromValue(document("/d/a.pdf", DocumentType::pdf))},
                                {"initialSearch", value}});
        EXPECT_FALSE(target.initialSearch.has_value());
    }
}

TEST(ReaderDispatchTest, WebLinksAreDetectedFromTheAddress) {
    struct Row {
        QString link;
        ReaderKind expected;
    };
    const Row rows[] = {
        {"https://example.com/files/report.pdf", ReaderKind::pdf},
        {"https://drive.google.com/file/d/1AbCdEfGhIjKlMnOpQrStUv/view", ReaderKind::pdf},
        {"https://docs.google.com/document/d/1AbCdEfGhIjKlMnOpQrStUv/edit", ReaderKind::word},
        {"https://example.com/download?file=table.xlsx", ReaderKind::excel},
        {"https://example.com/page.html", ReaderKind::unsupported},
        {"not a link at all", ReaderKind::unsupported},
    };
    for (const Row& row : rows) {
        const ReaderTarget target = resolve(row.link);
        EXPECT_EQ(target.kind, row.expected) << row.link.toStdString();
        if (row.expected == ReaderKind::unsupported) {
            EXPECT_EQ(target.unsupportedMessage, "Unsupported document format.");
        } else {
            EXPECT_EQ(target.url, row.link);
        }
    }
}

TEST(ReaderDispatchTest, ASpreadsheetLinkAloneGetsADocumentMadeForIt) {
    const ReaderTarget named = resolve(QString("https://example.com/files/Budget%202026.xlsx"));
    ASSERT_TRUE(named.document.has_value());
    EXPECT_EQ(named.document->name, "Budget 2026.xlsx");
    EXPECT_EQ(named.document->id, "https://example.com/files/Budget%202026.xlsx");
    EXPECT_EQ(named.document->path, named.document->id);
    EXPECT_EQ(named.document->type, DocumentType::excel);
    EXPECT_EQ(named.document->extension, "xlsx");
    EXPECT_EQ(named.document->modified, kNow);

    const ReaderTarget sheets = resolve(QString("https://docs.google.com/spreadsheets/d/1AbCdEfGhIjKlMnOpQrStUv/edit"));
    ASSERT_TRUE(sheets.document.has_value());
    EXPECT_EQ(sheets.document->name, "Spreadsheet");
}

TEST(ReaderDispatchTest, WebDocumentsUseTheirTypeBeforeTheLink) {
    DocumentEntity web = document("https://example.com/get?id=5", DocumentType::word);
    EXPECT_EQ(resolve(QVariant::fromValue(web)).kind, ReaderKind::word);
    web.type = DocumentType::unknown;
    EXPECT_EQ(resolve(QVariant::fromValue(web)).unsupportedMessage, "Unsupported document format.");
    web.path = "https://example.com/get/report.pdf";
    const ReaderTarget pdf = resolve(QVariant::fromValue(web));
    EXPECT_EQ(pdf.kind, ReaderKind::pdf);
    EXPECT_EQ(pdf.url, web.path);
}

TEST(ReaderDispatchTest, ArgumentsOfAnyOtherKindLeadToTheUnsupportedScreen) {
    for (const QVariant& argument : {QVariant(), QVariant(42), QVariant(QVariantMap{}),
                                     QVariant(QVariantMap{{"document", "a.pdf"}})}) {
        const ReaderTarget target = resolve(argument);
        EXPECT_EQ(target.kind, ReaderKind::unsupported);
        EXPECT_EQ(target.unsupportedMessage, "Format not supported yet.");
    }
}
