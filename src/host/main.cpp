#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

#include "core/utils/app_folders.h"
#include "core/utils/app_options.h"
#include "core/utils/file_path_codec.h"
#include "features/documents/presentation/list_documents_command.h"
#include "host/app_delegate.h"
#include "host/host_application.h"
#include "host/single_instance.h"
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

    // A path that names no file is passed over, as the desktop's hand-off does; a user who typed
    // it is told why nothing opens.
    for (const QString& argument : AppDelegate::unusableDocuments(options.documents)) {
        std::fprintf(stderr, "Velmora: no file at %s\n", qPrintable(argument));
    }

    platform::QtWebView::prepareProcess();
    platform::GuardedApplication app(argc, argv);
    // Matches the installed desktop entry, so the desktop shows its name and icon for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.app.velmora"));
    // A Velmora already runs on this data folder: it takes the document (or just comes to the
    // front) and this process ends before it opens anything.
    SingleInstance instance(options.folders.data);
    if (instance.handOver(AppDelegate::firstDocument(options.documents).value_or(QString()))) {
        return 0;
    }
    HostApplication host(options);
    instance.listen([&host](const QString& document) {
        if (document.isEmpty()) {
            host.delegate().bringWindowToFront();
        } else {
            host.delegate().openDocument(document);
        }
    });
    host.start();
    return app.exec();
}
