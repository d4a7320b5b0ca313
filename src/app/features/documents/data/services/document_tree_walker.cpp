#include "features/documents/data/services/document_tree_walker.h"

#include <QDebug>
#include <QFile>
#include <QLoggingCategory>

#include "core/utils/file_path_codec.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

Q_LOGGING_CATEGORY(lcDocumentScan, "velmora.documents.scan")

namespace {

constexpr std::array<std::string_view, 6> kAcceptedExtensions = {"pdf", "doc",  "docx",
                                                                 "xls", "xlsx", "csv"};
constexpr std::size_t kLongestExtension = 4;

bool isAccepted(std::string_view extension) {
    if (extension.empty() || extension.size() > kLongestExtension) {
        return false;
    }
    char lower[kLongestExtension];
    for (std::size_t i = 0; i < extension.size(); ++i) {
        const char c = extension[i];
        lower[i] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    const std::string_view lowered(lower, extension.size());
    return std::find(kAcceptedExtensions.begin(), kAcceptedExtensions.end(), lowered) !=
           kAcceptedExtensions.end();
}

std::string_view extensionOf(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

QString toQString(std::string_view bytes) {
    return FilePathCodec::fromNative(
        QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

qint64 millisecondsOf(const struct timespec& time) {
    return static_cast<qint64>(time.tv_sec) * 1000 + time.tv_nsec / 1'000'000;
}

struct FoundFile {
    qint64 modifiedMs;
    qint64 size;
    std::string path;
    std::size_t nameOffset;
};

class Walk {
public:
    void folder(const std::string& root) {
        struct stat rootStatus {};
        if (::stat(root.c_str(), &rootStatus) != 0 || !S_ISDIR(rootStatus.st_mode)) {
            return;
        }
        m_stack.push_back(root);
        bool isRoot = true;
        while (!m_stack.empty()) {
            std::string directory = std::move(m_stack.back());
            m_stack.pop_back();
            list(directory, isRoot);
            isRoot = false;
        }
    }

    std::vector<FoundFile> takeFiles() { return std::move(m_files); }

private:
    void list(const std::string& directory, bool isRoot) {
        // A search folder may itself be a link; anything below it is opened without following.
        const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (isRoot ? 0 : O_NOFOLLOW);
        const int fd = ::open(directory.c_str(), flags);
        if (fd < 0) {
            logRestricted(directory, errno);
            return;
        }
        struct stat status {};
        if (::fstat(fd, &status) == 0 &&
            !m_visitedFolders.emplace(status.st_dev, status.st_ino).second) {
            ::close(fd);
            return;
        }
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            logRestricted(directory, errno);
            ::close(fd);
            return;
        }
        std::string child = directory;
        if (child.empty() || child.back() != '/') {
            child.push_back('/');
        }
        const std::size_t prefixLength = child.size();
        errno = 0;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name(entry->d_name);
            if (name == "." || name == "..") {
                continue;
            }
            child.resize(prefixLength);
            child.append(name);
            consider(::dirfd(dir), entry, name, child);
            errno = 0;
        }
        if (errno != 0) {
            logRestricted(directory, errno);
        }
        ::closedir(dir);
    }

    void consider(int dirFd, const dirent* entry, std::string_view name, const std::string& path) {
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {
            struct stat status {};
            if (::fstatat(dirFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
                return;
            }
            type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : DT_LNK;
        }
        if (type == DT_DIR) {
            if (name.front() != '.' && !endsWith(path, "Android/data") &&
                !endsWith(path, "Android/obb")) {
                m_stack.push_back(path);
            }
            return;
        }
        if (type != DT_REG || !isAccepted(extensionOf(name)) || m_seenFiles.count(path) > 0) {
            return;
        }
        struct stat status {};
        if (::fstatat(dirFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            qCDebug(lcDocumentScan).noquote() << QStringLiteral("Error reading stats for file ") +
                                                     toQString(path) + QStringLiteral(": ") +
                                                     QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        if (!S_ISREG(status.st_mode)) {
            return;  // replaced by a link or a folder since it was listed
        }
        m_seenFiles.insert(path);
        m_files.push_back({millisecondsOf(status.st_mtim), static_cast<qint64>(status.st_size),
                           path, path.size() - name.size()});
    }

    static void logRestricted(const std::string& directory, int error) {
        qCDebug(lcDocumentScan).noquote() << QStringLiteral("Skipping restricted directory ") +
                                                 toQString(directory) + QStringLiteral(": ") +
                                                 QString::fromLocal8Bit(std::strerror(error));
    }

    std::vector<std::string> m_stack;
    std::vector<FoundFile> m_files;
    std::unordered_set<std::string> m_seenFiles;
    std::set<std::pair<dev_t, ino_t>> m_visitedFolders;
};

}  // namespace

QString DocumentTreeWalker::sharedExtension(const QString& extension) {
    static const std::array<QString, kAcceptedExtensions.size()> kShared = [] {
        std::array<QString, kAcceptedExtensions.size()> shared;
        for (std::size_t i = 0; i < shared.size(); ++i) {
            shared[i] = QString::fromLatin1(kAcceptedExtensions[i].data(),
                                            static_cast<qsizetype>(kAcceptedExtensions[i].size()));
        }
        return shared;
    }();
    for (const QString& shared : kShared) {
        if (shared == extension) {
            return shared;
        }
    }
    return extension;
}

QList<DocumentModel> DocumentTreeWalker::scan(const QStringList& folders) {
    Walk walk;
    for (const QString& folder : folders) {
        if (!folder.isEmpty()) {
            walk.folder(FilePathCodec::toNative(folder).toStdString());
        }
    }
    std::vector<FoundFile> files = walk.takeFiles();
    std::sort(files.begin(), files.end(),
              [](const FoundFile& a, const FoundFile& b) { return a.modifiedMs > b.modifiedMs; });

    QList<DocumentModel> documents;
    documents.reserve(static_cast<qsizetype>(files.size()));
    for (const FoundFile& file : files) {
        const std::string_view path(file.path);
        // The path keeps every byte; the name is only shown.
        DocumentModel document = DocumentModel::fromFile(
            toQString(path), FilePathCodec::displayText(toQString(path.substr(file.nameOffset))),
            file.size, QDateTime::fromMSecsSinceEpoch(file.modifiedMs, Qt::UTC));
        document.extension = sharedExtension(document.extension);
        documents.append(std::move(document));
    }
    return documents;
}
