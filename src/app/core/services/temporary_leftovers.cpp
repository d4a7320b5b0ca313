#include "core/services/temporary_leftovers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool processRuns(qint64 pid) {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) {
        return false;
    }
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

QString TemporaryLeftovers::fileNameTemplate(const QString& extension) {
    return QStringLiteral("velmora-%1-XXXXXX.%2").arg(QCoreApplication::applicationPid()).arg(extension);
}

int TemporaryLeftovers::removeStale(const QString& folder) {
    static const QRegularExpression kOurs(QStringLiteral("^velmora-([0-9]{1,10})-[A-Za-z0-9]{6}\\.[a-z]{1,5}$"));
    static const QRegularExpression kEarlier(QStringLiteral("^pdf-download-[A-Za-z0-9]{6}\\.pdf$"));
    int removed = 0;
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral("velmora-*"), QStringLiteral("pdf-download-*")},
                                            QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QRegularExpressionMatch ours = kOurs.match(name);
        if (ours.hasMatch() ? processRuns(ours.captured(1).toLongLong()) : !kEarlier.match(name).hasMatch()) {
            continue;
        }
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        struct stat info {};
        // lstat: a link with our name is not ours, whatever it points to.
        if (::lstat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()) {
            continue;
        }
        if (::unlink(path.constData()) == 0) {
            ++removed;
        }
    }
    return removed;
}
