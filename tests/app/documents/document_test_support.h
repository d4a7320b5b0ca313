#pragma once

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QVariant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <ostream>
#include <type_traits>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/services/analytics_service.h"
#include "core/documents/document_entity.h"
#include "core/documents/ordered_documents.h"
#include "features/documents/presentation/list_documents_command.h"

// Readable failure messages for Qt texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << '"' << bytes.toStdString() << '"';
}
// Rows of a document list by name.
inline void PrintTo(const OrderedDocuments& documents, std::ostream* out) {
    *out << '[';
    for (qsizetype row = 0; row < documents.size(); ++row) {
        *out << (row > 0 ? ", " : "") << '"' << documents.at(row).name.toStdString() << '"';
    }
    *out << ']';
}

namespace document_tests {

// Keeps every event the state holders log, in order, as the service's one exit sees them.
class RecordingAnalytics : public AnalyticsService {
public:
    struct Event {
        QString name;
        platform::EventParameters parameters;

        QVariant value(const QString& key) const {
            for (const auto& [name, value] : parameters) {
                if (name == key) {
                    return value;
                }
            }
            return {};
        }
    };

    void logEvent(const QString& name, const platform::EventParameters& parameters) override {
        events.push_back({name, parameters});
    }

    std::vector<Event> events;
};

// Writes `bytes` to `path` (making its folders) and sets its modification time to
// `modifiedSeconds` since the epoch when given.
inline QString writeFile(const QString& path, const QByteArray& bytes = "%PDF-1.4\n",
                         qint64 modifiedSeconds = 0) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        return {};
    }
    file.close();
    if (modifiedSeconds > 0) {
        const struct timespec times[2] = {{static_cast<time_t>(modifiedSeconds), 0},
                                          {static_cast<time_t>(modifiedSeconds), 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
    }
    return path;
}

namespace detail {
template <typename T>
struct Outcome {
    std::optional<T> value;
    std::exception_ptr error;
};

template <typename T>
QCoro::Task<Outcome<T>> captured(QCoro::Task<T> task) {
    Outcome<T> outcome;
    try {
        outcome.value.emplace(co_await std::move(task));
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

inline QCoro::Task<Outcome<bool>> captured(QCoro::Task<void> task) {
    Outcome<bool> outcome;
    try {
        co_await std::move(task);
        outcome.value = true;
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}
}  // namespace detail

// Runs the task to its end in a nested event loop and gives its result or rethrows its failure
// (QCoro::waitFor never returns from a task that throws).
template <typename T>
T awaitTask(QCoro::Task<T> task) {
    auto outcome = QCoro::waitFor(detail::captured(std::move(task)));
    if (outcome.error) {
        std::rethrow_exception(outcome.error);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*outcome.value);
    }
}

inline bool runningAsRoot() {
    return ::geteuid() == 0;
}

// A record with the given fields; the rest as a scan would make them.
inline DocumentEntity record(const QString& name, qint64 size = 100, qint64 modifiedMs = 0,
                             DocumentType type = DocumentType::pdf) {
    DocumentEntity document;
    document.id = QStringLiteral("/docs/") + name;
    document.path = document.id;
    document.name = name;
    document.type = type;
    const qsizetype dot = name.lastIndexOf(u'.');
    document.extension = dot < 0 ? QString() : name.mid(dot + 1).toLower();
    document.size = size;
    document.modified = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000LL + modifiedMs);
    return document;
}

inline QStringList namesOf(const OrderedDocuments& documents) {
    QStringList names;
    for (const DocumentEntity& document : documents) {
        names.append(document.name);
    }
    return names;
}

// What `--list-documents` prints for `folders`, byte for byte, and its exit status.
inline std::pair<int, QByteArray> listDocumentsOutput(const AppFolders& folders) {
    std::FILE* out = std::tmpfile();
    if (out == nullptr) {
        return {-1, {}};
    }
    const int status = listDocumentsCommand(folders, out);
    std::rewind(out);
    QByteArray text;
    char buffer[4096];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, out)) {
        text.append(buffer, static_cast<qsizetype>(got));
    }
    std::fclose(out);
    return {status, text};
}

}  // namespace document_tests
