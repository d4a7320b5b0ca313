#include "core/storage/damaged_box_recovery.h"

#include <QDebug>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "boxstore/box_store_error.h"
#include "core/storage/box_names.h"
#include "core/storage/box_store_service.h"
#include "core/utils/file_path_codec.h"

namespace {

bool entryExists(const QString& path) {
    struct stat status {};
    return ::lstat(FilePathCodec::toNative(path).constData(), &status) == 0;
}

}  // namespace

bool DamagedBoxRecovery::openBoxes(const QString& folder, const Question& ask, const Clock& now) {
    // Each round opens at least one more box or sets one more file aside; a box that stays
    // damaged after that is not asked about again.
    const int rounds = static_cast<int>(BoxNames::kAllBoxes.size()) * 2 + 1;
    for (int round = 0;; ++round) {
        try {
            BoxStoreService::init(folder);
            return true;
        } catch (const boxstore::BoxStoreError& error) {
            if (!ask || !error.isDamagedData() || round >= rounds) {
                throw;
            }
            DamagedBoxReport report;
            report.boxName = QString::fromStdString(error.damagedBox());
            report.dataFile =
                FilePathCodec::fromNative(QByteArray::fromStdString(error.damagedFile()));
            report.asideFile = asideFileFor(report.dataFile, now());
            report.error = QString::fromStdString(error.what());
            qWarning().noquote() << "Damaged box" << report.boxName << "in"
                                 << FilePathCodec::displayText(report.dataFile) << ":"
                                 << report.error;
            if (ask(report) == Answer::quit) {
                return false;
            }
            const QByteArray from = FilePathCodec::toNative(report.dataFile);
            const QByteArray to = FilePathCodec::toNative(report.asideFile);
            if (std::rename(from.constData(), to.constData()) != 0) {
                throw boxstore::BoxStoreError("Cannot move " + from.toStdString() +
                                              " aside: " + std::strerror(errno));
            }
            qWarning().noquote() << "Moved the damaged file aside as"
                                 << FilePathCodec::displayText(report.asideFile);
        }
    }
}

QString DamagedBoxRecovery::asideFileFor(const QString& dataFile, const QDateTime& time) {
    const QString base =
        dataFile + QStringLiteral(".damaged-") + time.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString candidate = base;
    for (int n = 2; entryExists(candidate); ++n) {
        candidate = base + u'-' + QString::number(n);
    }
    return candidate;
}

QString DamagedBoxRecovery::questionText(const DamagedBoxReport& report) {
    return QStringLiteral(
               "The stored data \"%1\" cannot be read. Its file is damaged:\n%2\n\n%3\n\n"
               "Velmora can move the damaged file aside, renamed to\n%4\n"
               "and start \"%1\" empty. Nothing is deleted, and your other data stays as it "
               "is. Or quit, and repair the file with boxtool.")
        .arg(report.boxName, FilePathCodec::displayText(report.dataFile), report.error,
             FilePathCodec::displayText(report.asideFile));
}
