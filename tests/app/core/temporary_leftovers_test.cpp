// TemporaryLeftovers: downloads of ended processes go at start-up; nothing else does.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "core/services/temporary_leftovers.h"

namespace {

// The id of a process that has ended (and been reaped), so no process has it for now.
qint64 endedProcessId() {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4");
}

TEST(TemporaryLeftoversTest, RemovesOnlyTheDownloadsOfEndedProcesses) {
    QTemporaryDir folder;
    const QDir dir(folder.path());
    const QString ended = QString::number(endedProcessId());
    const QString running = QString::number(QCoreApplication::applicationPid());
    struct Entry {
        QString name;
        bool removed;
    };
    const QList<Entry> files{
        {"velmora-" + ended + "-a1B2c3.pdf", true},
        {"pdf-download-Zx9y8W.pdf", true},                   // an earlier version's download
        {"velmora-" + running + "-a1B2c3.pdf", false},       // a Velmora that still runs
        {"velmora-" + ended + "-a1B2c3.pdf.part", false},    // not our pattern
        {"velmora-notanumber-a1B2c3.pdf", false},
        {"report.pdf", false},
        {"pdf-download-toolong1.pdf", false},
    };
    for (const Entry& entry : files) {
        touch(dir.filePath(entry.name));
    }
    // Folders and links with our names are never ours to delete, nor what a link points to.
    ASSERT_TRUE(dir.mkdir("velmora-" + ended + "-dDdDdD.pdf"));
    QTemporaryDir elsewhere;
    const QString target = QDir(elsewhere.path()).filePath("precious.pdf");
    touch(target);
    ASSERT_TRUE(QFile::link(target, dir.filePath("velmora-" + ended + "-LiNkEd.pdf")));

    EXPECT_EQ(TemporaryLeftovers::removeStale(folder.path()), 2);
    for (const Entry& entry : files) {
        EXPECT_EQ(QFile::exists(dir.filePath(entry.name)), !entry.removed) << entry.name.toStdString();
    }
    EXPECT_TRUE(dir.exists("velmora-" + ended + "-dDdDdD.pdf"));
    EXPECT_TRUE(QFileInfo(dir.filePath("velmora-" + ended + "-LiNkEd.pdf")).isSymLink());
    EXPECT_TRUE(QFile::exists(target));
}

TEST(TemporaryLeftoversTest, NewFilesCarryThisProcessAndSurviveTheCleanUp) {
    QTemporaryDir folder;
    QTemporaryFile file(QDir(folder.path()).filePath(TemporaryLeftovers::fileNameTemplate("pdf")));
    ASSERT_TRUE(file.open());
    EXPECT_TRUE(QFileInfo(file.fileName())
                    .fileName()
                    .startsWith(QStringLiteral("velmora-%1-").arg(QCoreApplication::applicationPid())));
    EXPECT_TRUE(file.fileName().endsWith(".pdf"));
    EXPECT_EQ(TemporaryLeftovers::removeStale(folder.path()), 0);
    EXPECT_TRUE(QFile::exists(file.fileName()));
}

}  // namespace
