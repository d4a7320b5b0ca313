#include "host/host_application.h"

#include <QCoroTask>
#include <QFileOpenEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

#include "app/app_main.h"
#include "engine/binary_messenger.h"
#include "host/app_delegate.h"
#include "host/main_window.h"
#include "host/plugin_registrant.h"

namespace {
constexpr int kScreenshotDelayMs = 1500;
}

HostApplication::HostApplication(AppOptions options, QObject* parent)
    : QObject(parent),
      m_options(std::move(options)),
      m_hostMessenger(std::make_unique<engine::BinaryMessenger>()),
      m_libraryMessenger(std::make_unique<engine::BinaryMessenger>()),
      m_window(std::make_unique<MainWindow>()),
      m_delegate(std::make_unique<AppDelegate>()) {
    engine::BinaryMessenger::connect(*m_hostMessenger, *m_libraryMessenger);
    QCoreApplication::instance()->installEventFilter(this);
}

HostApplication::~HostApplication() = default;

void HostApplication::start() {
    registerPlugins(m_window.get(), m_libraryMessenger.get());
    m_delegate->setupChannels(m_window.get(), m_hostMessenger.get());
    m_delegate->applicationDidFinishLaunching(m_options.documents);

    AppStartContext context;
    context.setRoot = [this](QWidget* root) {
        m_window->setRoot(root);
        scheduleScreenshot();
    };
    context.onFatalError = [this](const QString& message) {
        QMessageBox::critical(nullptr, QStringLiteral("Velmora"),
                              QStringLiteral("Velmora could not open its stored data.\n\n%1")
                                  .arg(message));
        QCoreApplication::exit(1);
    };
    context.onDamagedBox = [](const DamagedBoxReport& report) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Velmora"),
                        DamagedBoxRecovery::questionText(report));
        QPushButton* setAside =
            box.addButton(QStringLiteral("Move aside and start empty"), QMessageBox::AcceptRole);
        QPushButton* quit = box.addButton(QStringLiteral("Quit"), QMessageBox::RejectRole);
        box.setDefaultButton(quit);
        box.setEscapeButton(quit);
        box.exec();
        return box.clickedButton() == setAside ? DamagedBoxRecovery::Answer::setAsideAndStartEmpty
                                               : DamagedBoxRecovery::Answer::quit;
    };
    QCoro::connect(appMain(std::move(context)), this, [](bool started) {
        if (!started) {
            // Queued: start-up may end before the event loop runs, and exit() is lost then.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { QCoreApplication::exit(1); },
                Qt::QueuedConnection);
        }
    });
}

bool HostApplication::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FileOpen && watched == QCoreApplication::instance()) {
        m_delegate->openUrls({static_cast<QFileOpenEvent*>(event)->url()});
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// With VELMORA_SCREENSHOT set, the first screen is saved there (run.sh does this on machines
// without a display); VELMORA_EXIT_AFTER_SCREENSHOT=1 then ends the program.
void HostApplication::scheduleScreenshot() {
    const QString path = qEnvironmentVariable("VELMORA_SCREENSHOT");
    if (path.isEmpty()) {
        return;
    }
    QTimer::singleShot(kScreenshotDelayMs, this, [this, path] {
        if (m_window->grab().save(path)) {
            std::fprintf(stdout, "Screenshot of the first screen written to %s\n",
                         qPrintable(path));
        } else {
            std::fprintf(stderr, "Could not write the screenshot to %s\n", qPrintable(path));
        }
        std::fflush(stdout);
        if (qEnvironmentVariable("VELMORA_EXIT_AFTER_SCREENSHOT") == u"1") {
            QCoreApplication::quit();
        }
    });
}
