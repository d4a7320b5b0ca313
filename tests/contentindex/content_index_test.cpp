#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "contentindex/content_indexer.h"
#include "contentindex/content_query.h"
#include "contentindex/content_store.h"
#include "docx/docx_layout.h"
#include "docx/docx_reader.h"
#include "docx/docx_test_support.h"

using namespace contentindex;

// PDFium, inside QtPdf, keeps its font and page caches for the life of the process; the leak
// checker of the sanitizer build would report them at exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libQt6Pdf.so\n"; }

namespace {

QString pdfFixture(const char* name) { return QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/pdf/") + QLatin1String(name); }

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A PDF of one page per text, written by Qt.
QString writePdf(const QTemporaryDir& dir, const QString& name, const QStringList& pages) {
    const QString path = dir.filePath(name);
    QPdfWriter writer(path);
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(12);
    painter.setFont(font);
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0) writer.newPage();
        painter.drawText(QRect(200, 200, 8000, 4000), Qt::TextWordWrap, pages.at(i));
    }
    return path;
}

QByteArray cell(const QString& text) {
    return "<w:tc><w:p><w:r><w:t>" + text.toHtmlEscaped().toUtf8() + "</w:t></w:r></w:p></w:tc>";
}

// A paragraph, a 2x2 table, a paragraph.
QString writeWord(const QTemporaryDir& dir, const QString& name) {
    const QByteArray body = docx_test::paragraph(QStringLiteral("Opening paragraph about lighthouses.")) +
                            "<w:tbl><w:tr>" + cell(QStringLiteral("alpha cell")) + cell(QStringLiteral("beta cell")) +
                            "</w:tr><w:tr>" + cell(QStringLiteral("gamma cell")) +
                            cell(QStringLiteral("हिन्दी भाषा में किताब")) + "</w:tr></w:tbl>" +
                            docx_test::paragraph(QStringLiteral("Closing words: Café Éléphant."));
    return docx_test::writeDocx(dir, name, body);
}

struct Index {
    QTemporaryDir dir;
    std::unique_ptr<ContentStore> store;
    Index() { store = ContentStore::open(dir.filePath(QStringLiteral("index.sqlite"))); }

    ExtractResult add(const QString& path, const ExtractLimits& limits = {}, std::function<bool()> proceed = {}) {
        Indexer indexer(*store, limits);
        ExtractResult result;
        store->begin();
        indexer.indexFile(statFile(path), proceed, &result);
        store->commit();
        return result;
    }
    QList<Hit> find(const QString& text, int limit = 20) {
        return store->search(termExpressions(parseQuery(text, false)), limit);
    }
};

QString marked(const Snippet& snippet) {
    QStringList out;
    for (const auto& [start, length] : snippet.marks) out.append(snippet.text.mid(start, length));
    return out.join(QLatin1Char('|'));
}

TEST(ContentIndex, PdfPagesAreFoundWithCountsSnippetsAndTheFirstPage) {
    Index index;
    ASSERT_TRUE(index.store);
    EXPECT_EQ(index.add(pdfFixture("text.pdf")).outcome, Outcome::indexed);
    const QList<Hit> hits = index.find(QStringLiteral("VELMORA"));
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits[0].matchCount, 5);
    EXPECT_EQ(hits[0].first.page, 0);
    ASSERT_EQ(hits[0].snippets.size(), 2);
    EXPECT_EQ(marked(hits[0].snippets[0]).toLower(), QStringLiteral("velmora"));
    EXPECT_EQ(marked(hits[0].snippets[1]), QStringLiteral("VELMORA|Velmora"));

    const QList<Hit> second = index.find(QStringLiteral("ordinary nothing"));
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0].first.page, 1);
    EXPECT_EQ(index.find(QStringLiteral("velmora ordinary")).size(), 1);  // words anywhere in the document
    EXPECT_TRUE(index.find(QStringLiteral("\"velmora ordinary\"")).isEmpty());        // not a phrase anywhere
    EXPECT_EQ(index.find(QStringLiteral("\"search for velmora\""))[0].first.page, 3);
}

TEST(ContentIndex, UnreadablePdfsAreRecordedWithTheirReason) {
    struct Case {
        const char* name;
        Outcome outcome;
    };
    for (const Case& c : {Case{"password.pdf", Outcome::password}, Case{"damaged.pdf", Outcome::damaged},
                          Case{"not_a_pdf.pdf", Outcome::damaged}}) {
        Index index;
        const QString path = pdfFixture(c.name);
        if (c.outcome == Outcome::damaged) {
            // Damaged files the engine can half-read may still give text; they must not crash.
            const ExtractResult result = index.add(path);
            EXPECT_NE(result.outcome, Outcome::cancelled) << c.name;
            continue;
        }
        EXPECT_EQ(index.add(path).outcome, c.outcome) << c.name;
        const auto docs = index.store->documents();
        ASSERT_TRUE(docs.contains(path));
        EXPECT_EQ(docs[path].outcome, c.outcome);
    }
}

TEST(ContentIndex, APdfWithoutTextIsNoText) {
    Index index;
    const QString path = index.dir.filePath(QStringLiteral("scan.pdf"));
    {
        QPdfWriter writer(path);
        QPainter painter(&writer);
        painter.fillRect(QRect(100, 100, 2000, 2000), Qt::black);
    }
    EXPECT_EQ(index.add(path).outcome, Outcome::noText);
}

TEST(ContentIndex, WordBlocksAreNumberedAsTheWordReaderNumbersThem) {
    QTemporaryDir dir;
    QStringList paths{writeWord(dir, QStringLiteral("made.docx"))};
    for (const char* name : {"table.docx", "lists.docx", "pages.docx", "report-libreoffice.docx"}) {
        paths.append(docx_test::fixture(name));
    }
    for (const QString& path : paths) {
        docx::ReadResult read = docx::Reader::read(path);
        ASSERT_TRUE(read.document) << qPrintable(path);
        const QStringList laidOut = docx::Layout::create(*read.document)->blockTexts();
        EXPECT_EQ(docx::Layout::blockTextsOf(*read.document), laidOut) << qPrintable(path);
    }

    Index index;
    EXPECT_EQ(index.add(paths.first()).outcome, Outcome::indexed);
    docx::ReadResult read = docx::Reader::read(paths.first());
    const QStringList blocks = docx::Layout::blockTextsOf(*read.document);
    struct Case {
        QString query;
        QString inBlock;
    };
    for (const Case& c : {Case{QStringLiteral("lighthouses"), QStringLiteral("Opening")},
                          Case{QStringLiteral("beta"), QStringLiteral("beta cell")},
                          Case{QStringLiteral("gamma"), QStringLiteral("gamma cell")},
                          Case{QStringLiteral("किताब"), QStringLiteral("किताब")},
                          Case{QStringLiteral("cafe ELEPHANT"), QStringLiteral("Closing")}}) {
        const QList<Hit> hits = index.find(c.query);
        if (c.inBlock.isEmpty()) {
            EXPECT_TRUE(hits.isEmpty()) << qPrintable(c.query);
            continue;
        }
        ASSERT_EQ(hits.size(), 1) << qPrintable(c.query);
        ASSERT_GE(hits[0].first.block, 0);
        EXPECT_TRUE(blocks.value(hits[0].first.block).contains(c.inBlock)) << qPrintable(c.query);
    }
    // "cell" is in three blocks: the first in reading order is the table's first cell.
    const QList<Hit> cells = index.find(QStringLiteral("cell"));
    ASSERT_EQ(cells.size(), 1);
    EXPECT_EQ(cells[0].matchCount, 3);
    EXPECT_EQ(blocks.value(cells[0].first.block), QStringLiteral("alpha cell"));
}

TEST(ContentIndex, CellsAreFoundByWordsInAnyCaseAndAccentWithTheirPlace) {
    Index index;
    const QString path = index.dir.filePath(QStringLiteral("table.csv"));
    writeFile(path, QStringLiteral("Name;Note;Where\n"
                                   "Zoë;CAFÉ au lait;Straße\n"
                                   "Niño;हिन्दी भाषा में किताब;Élève\n"
                                   "x;Crème brûlée;français\n")
                        .toUtf8());
    EXPECT_EQ(index.add(path).outcome, Outcome::indexed);
    struct Case {
        QString query;
        int row;
        int column;
    };
    for (const Case& c : {Case{QStringLiteral("cafe"), 1, 1}, Case{QStringLiteral("Café"), 1, 1},
                          Case{QStringLiteral("zoe"), 1, 0}, Case{QStringLiteral("STRASSE"), -1, -1},
                          Case{QStringLiteral("straße"), 1, 2}, Case{QStringLiteral("nino"), 2, 0},
                          Case{QStringLiteral("किताब"), 2, 1}, Case{QStringLiteral("\"भाषा में\""), 2, 1},
                          Case{QStringLiteral("भा"), -1, -1}, Case{QStringLiteral("eleve"), 2, 2},
                          Case{QStringLiteral("creme brulee FRANCAIS"), 3, 1}}) {
        const QList<Hit> hits = index.find(c.query);
        if (c.row < 0) {
            EXPECT_TRUE(hits.isEmpty()) << qPrintable(c.query);
            continue;
        }
        ASSERT_EQ(hits.size(), 1) << qPrintable(c.query);
        EXPECT_EQ(hits[0].first.sheet, 0) << qPrintable(c.query);
        EXPECT_EQ(hits[0].first.row, c.row) << qPrintable(c.query);
        EXPECT_EQ(hits[0].first.column, c.column) << qPrintable(c.query);
    }
    const QList<Hit> hindi = index.find(QStringLiteral("किताब"));
    EXPECT_EQ(marked(hindi[0].snippets[0]), QStringLiteral("किताब"));
}

TEST(ContentIndex, WorkbookCellsKeepSheetRowAndColumnAcrossGroupedUnits) {
    Index index;
    QByteArray rows;
    for (int r = 0; r < 400; ++r) {
        rows += QStringLiteral("<row r=\"%1\"><c r=\"A%1\" t=\"inlineStr\"><is><t>filler text %1</t></is></c>"
                               "<c r=\"C%1\" t=\"inlineStr\"><is><t>%2</t></is></c></row>")
                    .arg(r + 1)
                    .arg(r == 321 ? QStringLiteral("needle here") : QStringLiteral("hay"))
                    .toUtf8();
    }
    QTemporaryDir dir;
    const QString path = docx_test::writeZip(
        dir, QStringLiteral("book.xlsx"),
        {{"_rels/.rels",
          R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
         {"xl/workbook.xml",
          R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="One" sheetId="1" r:id="rId1"/><sheet name="Two" sheetId="2" r:id="rId2"/></sheets></workbook>)"},
         {"xl/_rels/workbook.xml.rels",
          R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet2.xml"/></Relationships>)"},
         {"xl/worksheets/sheet1.xml",
          R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="B1" t="inlineStr"><is><t>first sheet</t></is></c></row></sheetData></worksheet>)"},
         {"xl/worksheets/sheet2.xml",
          R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" + rows +
              "</sheetData></worksheet>"}});
    EXPECT_EQ(index.add(path).outcome, Outcome::indexed);
    const QList<Hit> hits = index.find(QStringLiteral("needle"));
    ASSERT_EQ(hits.size(), 1);
    EXPECT_EQ(hits[0].first, (Place{-1, -1, 1, 321, 2}));
    EXPECT_EQ(index.find(QStringLiteral("hay"))[0].matchCount, 399);
    EXPECT_EQ(index.find(QStringLiteral("sheet"))[0].first, (Place{-1, -1, 0, 0, 1}));
}

TEST(ContentIndex, SnippetsAreTheOnesSqliteWouldChoose) {
    Index index;
    const QString path = index.dir.filePath(QStringLiteral("sentences.csv"));
    const QStringList words{QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma"), QStringLiteral("Café"),
                            QStringLiteral("éléphant"), QStringLiteral("mu"), QStringLiteral("nu"), QStringLiteral("किताब"),
                            QStringLiteral("delta"), QStringLiteral("omega"), QStringLiteral("sigma"), QStringLiteral("tau")};
    const QStringList gaps{QStringLiteral(" "), QStringLiteral(". "), QStringLiteral(": "), QStringLiteral(", "),
                           QStringLiteral("  "), QStringLiteral(".\t"), QStringLiteral(" - ")};
    QString csv;
    quint32 seed = 7;
    const auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % quint32(n));
    };
    for (int row = 0; row < 60; ++row) {
        for (int cell = 0; cell < 3; ++cell) {
            if (cell > 0) csv += u';';
            const int length = QList<int>{1, 4, 15, 16, 17, 30}.at(next(6));
            for (int w = 0; w < length; ++w) csv += words.at(next(int(words.size()))) + gaps.at(next(int(gaps.size())));
        }
        csv += u'\n';
    }
    writeFile(path, csv.toUtf8());
    ASSERT_EQ(index.add(path).outcome, Outcome::indexed);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(index.dir.filePath(QStringLiteral("index.sqlite"))).constData(), &db,
                              SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    for (const char* query : {"alpha", "beta gamma", "\"mu nu\"", "cafe ELEPHANT omega", "किताब", "sig", "tau alp"}) {
        const QStringList terms = termExpressions(parseQuery(QString::fromUtf8(query), true));
        const QList<Hit> hits = index.store->search(terms, 5);
        ASSERT_EQ(hits.size(), 1) << query;
        // The document's first two units holding any of the terms, by SQLite's own snippet().
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db,
                                     "SELECT snippet(units, 0, char(1), char(2), '\xE2\x80\xA6', 16) FROM units "
                                     "WHERE units MATCH ?1 ORDER BY rowid LIMIT 2",
                                     -1, &st, nullptr),
                  SQLITE_OK);
        const QByteArray any = terms.join(QLatin1String(" OR ")).toUtf8();
        sqlite3_bind_text(st, 1, any.constData(), int(any.size()), SQLITE_TRANSIENT);
        QStringList expected;
        while (sqlite3_step(st) == SQLITE_ROW) {
            expected.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
        }
        sqlite3_finalize(st);
        ASSERT_EQ(hits[0].snippets.size(), expected.size()) << query;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QString shown = hits[0].snippets[i].text;
            for (qsizetype m = hits[0].snippets[i].marks.size() - 1; m >= 0; --m) {
                const auto [start, length] = hits[0].snippets[i].marks[m];
                shown.insert(start + length, QChar(2));
                shown.insert(start, QChar(1));
            }
            EXPECT_EQ(shown, expected[i]) << query;
        }
    }
    sqlite3_close(db);
}

TEST(ContentIndex, WordsFoundTogetherCountAsOneMatchAsTheReaderCountsThem) {
    Index index;
    const QString path = index.dir.filePath(QStringLiteral("counts.csv"));
    writeFile(path, QStringLiteral("Hello World, hello world and world. The the end\n").toUtf8());
    EXPECT_EQ(index.add(path).outcome, Outcome::indexed);
    struct Case {
        QString query;
        int count;
    };
    for (const Case& c : {Case{QStringLiteral("world"), 3}, Case{QStringLiteral("\"hello world\""), 2},
                          Case{QStringLiteral("hello world"), 3},  // twice together, once "world" alone
                          Case{QStringLiteral("world hello"), 3}, Case{QStringLiteral("hello \"world and\""), 2},
                          Case{QStringLiteral("the"), 2},  // the same word twice in a row is two matches
                          Case{QStringLiteral("end the"), 2}}) {
        const QList<Hit> hits = index.find(c.query);
        ASSERT_EQ(hits.size(), 1) << qPrintable(c.query);
        EXPECT_EQ(hits[0].matchCount, c.count) << qPrintable(c.query);
    }
    EXPECT_TRUE(index.find(QStringLiteral("hello absent")).isEmpty());
}

TEST(ContentIndex, BadInputEndsInAResultOrAClearSkip) {
    Index index;
    const QString dir = index.dir.path();
    // A zip bomb: a sheet that inflates far beyond its size.
    QByteArray rows;
    while (rows.size() < (40 << 20)) rows += "<row><c><v>1</v></c></row>";
    QTemporaryDir zipDir;
    const QString bomb = docx_test::writeZip(zipDir, QStringLiteral("bomb.xlsx"),
                                             {{"xl/workbook.xml", "<workbook/>"}, {"xl/worksheets/sheet1.xml", rows}});
    rows.clear();
    writeFile(dir + QStringLiteral("/garbage.docx"), QByteArray(5000, '\x7f'));
    writeFile(dir + QStringLiteral("/garbage.xlsx"), QByteArray("PK\x03\x04 broken"));
    writeFile(dir + QStringLiteral("/empty.csv"), QByteArray());
    writeFile(dir + QStringLiteral("/big.csv"), QByteArray(64 << 10, 'a'));
    ExtractLimits limits;
    limits.maxCsvBytes = 32 << 10;
    EXPECT_NE(index.add(bomb, limits).outcome, Outcome::indexed);
    EXPECT_EQ(index.add(dir + QStringLiteral("/garbage.docx"), limits).outcome, Outcome::damaged);
    EXPECT_EQ(index.add(dir + QStringLiteral("/garbage.xlsx"), limits).outcome, Outcome::damaged);
    EXPECT_EQ(index.add(dir + QStringLiteral("/empty.csv"), limits).outcome, Outcome::noText);
    EXPECT_EQ(index.add(dir + QStringLiteral("/big.csv"), limits).outcome, Outcome::tooLarge);
    EXPECT_EQ(index.add(dir + QStringLiteral("/missing.pdf"), limits).outcome, Outcome::damaged);
    EXPECT_EQ(index.store->documentCount(), 6);
    for (const QString& query : {QStringLiteral("\" OR 1=1 --"), QStringLiteral("NEAR(a b, 2)"),
                                 QStringLiteral("x:y AND (z OR w)*"), QString(10000, QLatin1Char('"'))}) {
        EXPECT_TRUE(index.find(query).isEmpty());
    }
}

TEST(ContentIndex, LongTextIsCutAndSlowReadingTimesOut) {
    Index index;
    const QString path = writePdf(index.dir, QStringLiteral("long.pdf"),
                                  {QStringLiteral("first page words"), QStringLiteral("second page words")});
    ExtractLimits small;
    small.maxTextChars = 10;
    ExtractResult cut = index.add(path, small);
    EXPECT_EQ(cut.outcome, Outcome::indexed);
    EXPECT_TRUE(cut.truncated);
    EXPECT_LE(cut.chars, 10);
    EXPECT_EQ(index.find(QStringLiteral("first")).size(), 1);
    EXPECT_TRUE(index.find(QStringLiteral("second")).isEmpty());

    ExtractLimits hurried;
    hurried.timeoutSeconds = 0;
    EXPECT_EQ(index.add(path, hurried).outcome, Outcome::timeout);
    EXPECT_TRUE(index.find(QStringLiteral("first")).isEmpty());
    EXPECT_EQ(index.store->documents()[path].outcome, Outcome::timeout);
}

TEST(ContentIndex, AFileChangedWhileReadIsNotRecordedAndCancellingKeepsTheOldText) {
    Index index;
    const QString path = index.dir.filePath(QStringLiteral("moving.csv"));
    writeFile(path, "old words\n");
    EXPECT_EQ(index.add(path).outcome, Outcome::indexed);
    writeFile(path, "new words\n");
    Indexer indexer(*index.store);
    index.store->begin();
    int calls = 0;
    EXPECT_FALSE(indexer.indexFile(statFile(path), [&] {
        if (++calls == 1) writeFile(path, "newer words, longer\n");
        return true;
    }));
    EXPECT_FALSE(indexer.indexFile(statFile(path), [] { return false; }));
    index.store->commit();
    EXPECT_EQ(index.find(QStringLiteral("old")).size(), 1);
    EXPECT_TRUE(index.find(QStringLiteral("newer")).isEmpty());
}

TEST(ContentIndex, PlanReadsNewAndChangedFilesAndDropsRemovedOnes) {
    Index index;
    const QString a = index.dir.filePath(QStringLiteral("a.csv"));
    const QString b = index.dir.filePath(QStringLiteral("b.csv"));
    writeFile(a, "apple\n");
    writeFile(b, "banana\n");
    Indexer indexer(*index.store);
    int same = 0, removed = 0;
    index.store->begin();
    QList<FileEntry> todo = indexer.plan({statFile(a), statFile(b)}, &same, &removed);
    EXPECT_EQ(todo.size(), 2);
    for (const FileEntry& f : todo) indexer.indexFile(f, {});
    index.store->commit();

    FileEntry changed = statFile(a);
    changed.modifiedMs += 1000;
    index.store->begin();
    todo = indexer.plan({changed}, &same, &removed);
    index.store->commit();
    EXPECT_EQ(same, 0);
    EXPECT_EQ(removed, 1);
    ASSERT_EQ(todo.size(), 1);
    EXPECT_EQ(todo[0].path, a);
    EXPECT_TRUE(index.find(QStringLiteral("banana")).isEmpty());
    EXPECT_EQ(index.find(QStringLiteral("apple")).size(), 1);
}

TEST(ContentStore, ADamagedOrForeignFileIsReplacedByAnEmptyIndex) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("index.sqlite"));
    writeFile(path, QByteArray(8192, 'z'));
    auto store = ContentStore::open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->documentCount(), 0);
    store.reset();
    {
        auto other = ContentStore::open(path);
        other.reset();
    }
    // Another program's database at the same place.
    ContentStore::removeFiles(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE documents(x); INSERT INTO documents VALUES(1)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    store = ContentStore::open(path);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->documentCount(), 0);
    EXPECT_GT(ContentStore::sizeOnDisk(path), 0);
}

TEST(ContentStore, PartsRoundTrip) {
    const QList<QList<Place>> cases{{Place{3, -1, -1, -1, -1}},
                                    {Place{-1, 0, -1, -1, -1}, Place{-1, 7, -1, -1, -1}},
                                    {Place{-1, -1, 2, 0, 5}, Place{-1, -1, 2, 1048575, 16383}}};
    for (const QList<Place>& parts : cases) EXPECT_EQ(decodeParts(encodeParts(parts)), parts);
}

}  // namespace
