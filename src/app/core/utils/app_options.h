#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "core/utils/app_folders.h"

// The program's command line. Every folder option has an environment variable; the command line
// wins over the environment, which wins over the platform's default.
struct AppOptions {
    enum class Action { Run, Help, Version, ListDocuments, Error };

    Action action = Action::Run;
    QString error;          // with Action::Error
    AppFolders folders;
    QStringList documents;  // arguments that are not options, in order (files or links)

    static AppOptions parse(const QStringList& arguments,
                            const QProcessEnvironment& environment =
                                QProcessEnvironment::systemEnvironment(),
                            const AppFolders& defaults = AppFolders::platformDefaults());
    static QString helpText();
    static QString versionText();
};
