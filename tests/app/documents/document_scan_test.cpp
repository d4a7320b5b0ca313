#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include <sys/stat.h>

#include "app/documents/document_test_support.h"
#include "features/documents/data/datasources/document_local_data_source_impl.h"
#include "features/documents/data/services/document_scanner_service.h"

using namespace document_tests;

namespace {

class DocumentScanTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString at(const QString& relative) const { return m_dir.path() + u'/' + relative; }
    QString file(const QString& relative, qint64 modifiedSeconds = 0) {
        return writeFile(at(relative), "%PDF-1.4\n", modifiedSeconds);
    }
    static bool link(const QString& target, const QString& path) {
        return ::symlink(QFile::encodeName(target).constData(),
                         QFile::encodeName(path).constData()) == 0;
    }

    // Scans on the worker, as the app does.
    static QList<DocumentModel> scan(const QStringList& folders) {
        DocumentScannerService scanner;
        return awaitTask(scanner.scanDirectories(folders));
    }
    QStringList pathsFound(const QStringList& folders) const {
        QStringList paths;
        for (const DocumentModel& document : scan(folders)) {
            paths.append(document.path.mid(m_dir.path().size() + 1));
        }
        paths.sort();
        return paths;
    }

    QTemporaryDir m_dir;
};

TEST_F(DocumentScanTest, ListsAcceptedExtensionsInAnyCaseAndNothingElse) {
    for (const char* name : {"a.pdf", "b.DOC", "c.docx", "d.Xls", "e.xlsx", "f.csv", "REPORT.PDF",
                             "report", "g.txt", "h.ppt", "i.pdf.bak", "j.pdfx"}) {
        file(QStringLiteral("docs/") + QLatin1String(name));
    }
    EXPECT_EQ(pathsFound({at("docs")}),
              (QStringList{"docs/REPORT.PDF", "docs/a.pdf", "docs/b.DOC", "docs/c.docx",
                           "docs/d.Xls", "docs/e.xlsx", "docs/f.csv"}));
    const QList<DocumentModel> found = scan({at("docs")});
    const auto report = std::find_if(
        found.begin(), found.end(), [](const DocumentModel& d) { return d.name == u"REPORT.PDF"; });
    ASSERT_NE(report, found.end());
    EXPECT_EQ(report->extension, QStringLiteral("pdf"));
    EXPECT_EQ(report->type, DocumentType::pdf);
    EXPECT_EQ(report->id, at("docs/REPORT.PDF"));
    EXPECT_EQ(report->size, 9);
}

TEST_F(DocumentScanTest, HiddenFoldersAndAndroidDataAreSkippedHiddenFilesKept) {
    file("dl/.hidden/inside.pdf");
    file("dl/.dotfile.pdf");
    file("dl/visible/deep.pdf");
    file("dl/Android/data/app.pdf");
    file("dl/Android/obb/big.pdf");
    file("dl/Android/media/kept.pdf");
    EXPECT_EQ(pathsFound({at("dl")}),
              (QStringList{"dl/.dotfile.pdf", "dl/Android/media/kept.pdf", "dl/visible/deep.pdf"}));
}

TEST_F(DocumentScanTest, SymbolicLinksAreNeitherListedNorFollowed) {
    const QString real = file("outside/real.pdf");
    file("root/plain.pdf");
    ASSERT_TRUE(link(real, at("root/link.pdf")));
    ASSERT_TRUE(link(at("outside"), at("root/linked-folder")));
    ASSERT_TRUE(link(at("root"), at("root/loop")));  // a loop back to the root
    ASSERT_TRUE(link(at("nowhere.pdf"), at("root/dangling.pdf")));
    EXPECT_EQ(pathsFound({at("root")}), (QStringList{"root/plain.pdf"}));
}

TEST_F(DocumentScanTest, ASearchFolderThatIsALinkIsWalked) {
    file("real/doc.pdf");
    ASSERT_TRUE(link(at("real"), at("alias")));
    EXPECT_EQ(pathsFound({at("alias")}), (QStringList{"alias/doc.pdf"}));
}

TEST_F(DocumentScanTest, AFileReachedTwiceIsListedOnceUnderItsFirstPath) {
    file("docs/downloads/shared.pdf");
    file("docs/own.pdf");
    const QStringList folders = {at("docs"), at("docs/downloads"), at("docs")};
    EXPECT_EQ(pathsFound(folders), (QStringList{"docs/downloads/shared.pdf", "docs/own.pdf"}));
    // Through a linked search folder the same folder is walked once.
    ASSERT_TRUE(link(at("docs/downloads"), at("dl-alias")));
    EXPECT_EQ(pathsFound({at("docs"), at("dl-alias")}),
              (QStringList{"docs/downloads/shared.pdf", "docs/own.pdf"}));
}

TEST_F(DocumentScanTest, ADeepTreeIsWalkedToTheBottom) {
    QString relative = QStringLiteral("deep");
    for (int depth = 0; depth < 30; ++depth) {
        relative += QStringLiteral("/level%1").arg(depth);
    }
    file(relative + QStringLiteral("/bottom.pdf"));
    file("deep/top.pdf");
    EXPECT_EQ(pathsFound({at("deep")}).size(), 2);
}

TEST_F(DocumentScanTest, ResultIsNewestFirstAndMissingFoldersAreSkipped) {
    file("d/old.pdf", 1'600'000'000);
    file("d/new.pdf", 1'700'000'000);
    file("d/middle.xlsx", 1'650'000'000);
    const QList<DocumentModel> found = scan({at("missing"), at("d"), at("d/old.pdf")});
    EXPECT_EQ(namesOf(QList<DocumentEntity>(found.begin(), found.end())),
              (QStringList{"new.pdf", "middle.xlsx", "old.pdf"}));
    EXPECT_EQ(found[0].modified.toMSecsSinceEpoch(), 1'700'000'000'000LL);
    EXPECT_TRUE(scan({at("missing")}).isEmpty());
    EXPECT_TRUE(scan({}).isEmpty());
}

// Collects the developer log while it exists.
class LogLines {
public:
    LogLines() { m_previous = qInstallMessageHandler(&LogLines::handle); }
    ~LogLines() { qInstallMessageHandler(m_previous); }
    static QStringList lines() { return s_lines; }

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& text) {
        s_lines.append(text);
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};

TEST_F(DocumentScanTest, AnUnreadableFolderIsSkippedWithALogLineAndTheRestListed) {
    file("root/open/visible.pdf");
    file("root/closed/secret.pdf");
    file("root/closed/sub/alsosecret.pdf");
    ASSERT_EQ(::chmod(QFile::encodeName(at("root/closed")).constData(), 0), 0);
    LogLines log;
    const QStringList found = pathsFound({at("root")});
    ::chmod(QFile::encodeName(at("root/closed")).constData(), 0755);

    EXPECT_TRUE(found.contains(QStringLiteral("root/open/visible.pdf")));
    if (runningAsRoot()) {
        GTEST_SKIP() << "root reads any folder; the skip cannot be observed";
    }
    EXPECT_EQ(found, (QStringList{"root/open/visible.pdf"}));
    const QString expected = QStringLiteral("Skipping restricted directory ") + at("root/closed");
    const QStringList lines = log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
        return line.startsWith(expected);
    })) << lines.join(u'\n').toStdString();
}

TEST(DocumentSearchFoldersTest, DocumentsDownloadsSupportInOrderEachOnceExistingOnly) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Documents") && QDir(dir.path()).mkpath("Downloads"));
    AppFolders folders;
    folders.documents = dir.path() + QStringLiteral("/Documents/");
    folders.downloads = dir.path() + QStringLiteral("/Downloads");
    folders.support = dir.path() + QStringLiteral("/Support");  // does not exist
    EXPECT_EQ(DocumentLocalDataSourceImpl::searchFolders(folders),
              (QStringList{dir.path() + "/Documents", dir.path() + "/Downloads"}));
    folders.downloads.clear();  // the platform reports none
    folders.support = dir.path() + QStringLiteral("/Documents");
    EXPECT_EQ(DocumentLocalDataSourceImpl::searchFolders(folders),
              (QStringList{dir.path() + "/Documents"}));
}

TEST(DocumentLocalDataSourceTest, ScansTheFoldersItIsGivenAtEachScan) {
    QTemporaryDir dir;
    writeFile(dir.path() + QStringLiteral("/Downloads/a.pdf"));
    AppFolders folders;
    folders.downloads = dir.path() + QStringLiteral("/Downloads");
    DocumentLocalDataSourceImpl source(std::make_shared<DocumentScannerService>(),
                                       [&] { return folders; });
    EXPECT_EQ(awaitTask(source.scanDocuments()).size(), 1);
    writeFile(dir.path() + QStringLiteral("/Documents/b.docx"));
    folders.documents = dir.path() + QStringLiteral("/Documents");
    EXPECT_EQ(awaitTask(source.scanDocuments()).size(), 2);
}

}  // namespace
