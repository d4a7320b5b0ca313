#include "core/utils/app_options.h"

#include <QDir>

#include <array>

namespace {

struct FolderOption {
    const char* name;
    const char* variable;
    QString AppFolders::*field;
    const char* description;
};

const std::array<FolderOption, 5> kFolderOptions = {{
    {"data-dir", "VELMORA_DATA_DIR", &AppFolders::data, "folder of the stored data (boxes)"},
    {"documents-dir", "VELMORA_DOCUMENTS_DIR", &AppFolders::documents, "Documents folder to scan"},
    {"downloads-dir", "VELMORA_DOWNLOADS_DIR", &AppFolders::downloads, "Downloads folder to scan"},
    {"support-dir", "VELMORA_SUPPORT_DIR", &AppFolders::support,
     "application support folder to scan"},
    {"temp-dir", "VELMORA_TEMP_DIR", &AppFolders::temp,
     "temporary folder for downloads and the cache"},
}};

// Accepts "--name value" and "--name=value".
bool takeValue(const QStringList& args, qsizetype& i, const QString& name, QString& value,
               QString& error) {
    const QString& arg = args[i];
    const QString flag = QStringLiteral("--") + name;
    if (arg == flag) {
        if (i + 1 >= args.size()) {
            error = QStringLiteral("Option %1 needs a folder.").arg(flag);
            return true;
        }
        value = args[++i];
        return true;
    }
    if (arg.startsWith(flag + u'=')) {
        value = arg.mid(flag.size() + 1);
        return true;
    }
    return false;
}

}  // namespace

AppOptions AppOptions::parse(const QStringList& arguments, const QProcessEnvironment& environment,
                             const AppFolders& defaults) {
    AppOptions options;
    options.folders = defaults;
    for (const FolderOption& option : kFolderOptions) {
        const QString fromEnvironment = environment.value(QString::fromLatin1(option.variable));
        if (!fromEnvironment.isEmpty()) {
            options.folders.*option.field = fromEnvironment;
        }
    }

    bool afterSeparator = false;
    // arguments[0] is the program.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (afterSeparator || !arg.startsWith(u'-') || arg == u"-") {
            options.documents.append(arg);
            continue;
        }
        if (arg == u"--") {
            afterSeparator = true;
            continue;
        }
        if (arg == u"--help" || arg == u"-h") {
            options.action = Action::Help;
            continue;
        }
        if (arg == u"--version" || arg == u"-v") {
            if (options.action == Action::Run) {
                options.action = Action::Version;
            }
            continue;
        }
        if (arg == u"--list-documents") {
            if (options.action == Action::Run) {
                options.action = Action::ListDocuments;
            }
            continue;
        }
        bool matched = false;
        for (const FolderOption& option : kFolderOptions) {
            QString value;
            if (takeValue(arguments, i, QString::fromLatin1(option.name), value, options.error)) {
                matched = true;
                if (!options.error.isEmpty()) {
                    options.action = Action::Error;
                    return options;
                }
                options.folders.*option.field = QDir::cleanPath(QDir::current().absoluteFilePath(value));
                break;
            }
        }
        if (!matched) {
            // Desktop environments may pass options of their own; only report ours as errors
            // when they are plainly mistyped long options.
            if (arg.startsWith(QStringLiteral("--"))) {
                options.action = Action::Error;
                options.error = QStringLiteral("Unknown option %1. Try --help.").arg(arg);
                return options;
            }
        }
    }
    return options;
}

QString AppOptions::helpText() {
    QString text = QStringLiteral(
        "Usage: Velmora [OPTION]... [FILE|URL]\n"
        "A fast, lightweight reader for PDF, Word and spreadsheet documents.\n"
        "Opens FILE (PDF, .docx, .xlsx, .xls, .csv) or a web link to a document when given.\n\n"
        "Options:\n");
    for (const FolderOption& option : kFolderOptions) {
        text += QStringLiteral("  --%1 DIR").arg(QString::fromLatin1(option.name)).leftJustified(24);
        text += QStringLiteral("%1 (env %2)\n")
                    .arg(QString::fromLatin1(option.description),
                         QString::fromLatin1(option.variable));
    }
    text += QStringLiteral(
        "  --list-documents      print the documents found in the scanned folders and exit\n"
        "  -h, --help            show this help and exit\n"
        "  -v, --version         show the version and exit\n");
    return text;
}

QString AppOptions::versionText() {
    return QStringLiteral("Velmora %1\n").arg(QStringLiteral(VELMORA_VERSION));
}
