#include <QCoreApplication>

#include <cstdio>

#include "core/utils/app_folders.h"
#include "core/utils/app_options.h"
#include "core/utils/file_path_codec.h"
#include "features/documents/presentation/list_documents_command.h"
#include "host/host_application.h"
#include "platform/guarded_application.h"
#include "platform/qt_web_view.h"

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));

    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        // Lossless: a file name that is not UTF-8 must still name its file.
        arguments.append(FilePathCodec::fromNative(QByteArray(argv[i])));
    }
    const AppOptions options = AppOptions::parse(arguments);
    switch (options.action) {
    case AppOptions::Action::Help:
        std::fputs(qPrintable(AppOptions::helpText()), stdout);
        return 0;
    case AppOptions::Action::Version:
        std::fputs(qPrintable(AppOptions::versionText()), stdout);
        return 0;
    case AppOptions::Action::Error:
        std::fprintf(stderr, "Velmora: %s\n", qPrintable(options.error));
        return 2;
    case AppOptions::Action::ListDocuments: {
        QCoreApplication app(argc, argv);
        return listDocumentsCommand(options.folders, stdout);
    }
    case AppOptions::Action::Run:
        break;
    }
    AppFolders::set(options.folders);

    platform::QtWebView::prepareProcess();
    platform::GuardedApplication app(argc, argv);
    HostApplication host(options);
    host.start();
    return app.exec();
}
