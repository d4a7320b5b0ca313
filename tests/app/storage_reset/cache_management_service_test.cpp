#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>

#include "core/services/cache_management_service.h"

namespace {

using namespace std::chrono_literals;

const QDateTime kNow = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

class CacheManagementServiceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp.isValid()); }

    CacheManagementService service() const {
        return CacheManagementService([path = temp.path()] { return path; }, [] { return kNow; });
    }

    // A file of `size` bytes under the temporary folder, last modified `age` before kNow.
    QString write(const QString& relative, qint64 size, std::chrono::seconds age = 0s) {
        const QString path = temp.path() + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
        file.flush();
        file.setFileTime(kNow.addSecs(-age.count()), QFileDevice::FileModificationTime);
        file.close();
        return path;
    }

    QTemporaryDir temp;
};

TEST_F(CacheManagementServiceTest, NoCacheFoldersIsAnEmptyCache) {
    EXPECT_EQ(service().getCacheSize(), 0);
    EXPECT_EQ(service().clearAllCache(), CacheCleanResult{});
}

TEST_F(CacheManagementServiceTest, NoTemporaryFolderIsAnEmptyCache) {
    write("external_documents/a.pdf", 10);
    CacheManagementService broken([] { return QString(); }, [] { return kNow; });
    EXPECT_EQ(broken.getCacheSize(), 0);
    EXPECT_EQ(broken.clearAllCache(), CacheCleanResult{});
}

TEST_F(CacheManagementServiceTest, SizeCountsOnlyFilesDirectlyInTheTwoFolders) {
    write("external_documents/a.pdf", 100);
    write("online_documents/b.pdf", 20);
    write("online_documents/nested/c.pdf", 1000);
    write("online_word_documents/d.docx", 5000);
    write("loose.pdf", 7);
    EXPECT_EQ(service().getCacheSize(), 120);
}

TEST_F(CacheManagementServiceTest, ExpiryKeepsFilesYoungerThanTheMaximumAge) {
    struct Case {
        const char* name;
        std::chrono::seconds age;
        bool deleted;
    };
    const Case cases[] = {
        {"external_documents/exactly_seven_days.pdf", 7 * 24h, true},
        {"online_documents/six_days_23_hours.pdf", 6 * 24h + 23h, false},
        {"online_documents/eight_days.pdf", 8 * 24h, true},
        {"external_documents/fresh.pdf", 0s, false},
        {"external_documents/seven_days_less_a_second.pdf", 7 * 24h - 1s, false},
    };
    qint64 expectedBytes = 0;
    qint64 expectedFiles = 0;
    qint64 size = 10;
    for (const Case& c : cases) {
        write(c.name, size, c.age);
        if (c.deleted) {
            expectedBytes += size;
            ++expectedFiles;
        }
        size *= 2;
    }
    const CacheCleanResult result = service().cleanExpiredCache();
    EXPECT_EQ(result, (CacheCleanResult{expectedFiles, expectedBytes}));
    for (const Case& c : cases) {
        EXPECT_EQ(QFile::exists(temp.path() + QLatin1Char('/') + c.name), !c.deleted) << c.name;
    }
}

TEST_F(CacheManagementServiceTest, ClearAllDeletesEveryFileButLeavesSubFoldersAndOtherFolders) {
    write("external_documents/a.pdf", 3, 1s);
    write("online_documents/b.pdf", 4);
    const QString nested = write("online_documents/sub/c.pdf", 5, 30 * 24h);
    const QString word = write("online_word_documents/d.docx", 6, 30 * 24h);
    const QString future = write("online_documents/future.pdf", 8, -60s);
    EXPECT_EQ(service().clearAllCache(), (CacheCleanResult{2, 7}));
    EXPECT_TRUE(QFile::exists(nested));
    EXPECT_TRUE(QFile::exists(word));
    // A modification time in the future is not yet any age at all.
    EXPECT_TRUE(QFile::exists(future));
    EXPECT_EQ(service().getCacheSize(), 8);
}

TEST_F(CacheManagementServiceTest, LinksOutOfTheCacheAreNeitherFollowedNorDeleted) {
    QTemporaryDir outside;
    const QString precious = outside.path() + QStringLiteral("/precious.pdf");
    {
        QFile file(precious);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(50, 'p'));
        file.setFileTime(kNow.addDays(-30), QFileDevice::FileModificationTime);
    }
    QDir().mkpath(temp.path() + QStringLiteral("/external_documents"));
    const QString link = temp.path() + QStringLiteral("/external_documents/link.pdf");
    ASSERT_TRUE(QFile::link(precious, link));
    // The second cache folder itself is a link to a folder outside.
    ASSERT_TRUE(QFile::link(outside.path(), temp.path() + QStringLiteral("/online_documents")));

    EXPECT_EQ(service().getCacheSize(), 0);
    EXPECT_EQ(service().clearAllCache(), CacheCleanResult{});
    EXPECT_TRUE(QFile::exists(precious));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST_F(CacheManagementServiceTest, ResultTextNamesBothCounts) {
    EXPECT_EQ((CacheCleanResult{2, 300}).toString(),
              QStringLiteral("CacheCleanResult(filesDeleted: 2, bytesFreed: 300)"));
}

}  // namespace
