#include "core/utils/app_folders.h"

#include <QDir>
#include <QStandardPaths>

#include <optional>

namespace {
std::optional<AppFolders>& currentFolders() {
    static std::optional<AppFolders> folders;
    return folders;
}

QString writable(QStandardPaths::StandardLocation location) {
    return QStandardPaths::writableLocation(location);
}
}  // namespace

AppFolders AppFolders::platformDefaults() {
    AppFolders folders;
    folders.data = writable(QStandardPaths::AppDataLocation);
    folders.documents = writable(QStandardPaths::DocumentsLocation);
    folders.downloads = writable(QStandardPaths::DownloadLocation);
    folders.support = writable(QStandardPaths::AppDataLocation);
    folders.temp = writable(QStandardPaths::TempLocation);
    return folders;
}

const AppFolders& AppFolders::current() {
    auto& folders = currentFolders();
    if (!folders) {
        folders = platformDefaults();
    }
    return *folders;
}

void AppFolders::set(const AppFolders& folders) {
    currentFolders() = folders;
}
