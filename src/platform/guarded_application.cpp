#include "platform/guarded_application.h"

#include "platform/error_hooks.h"

#include <QMetaEnum>

namespace platform {
namespace {

bool isAsynchronousWork(QEvent::Type type) {
    switch (type) {
        case QEvent::MetaCall:
        case QEvent::Timer:
        case QEvent::SockAct:
        case QEvent::SockClose:
            return true;
        default:
            return false;
    }
}

QString eventTypeName(QEvent::Type type) {
    const char* key = QMetaEnum::fromType<QEvent::Type>().valueToKey(type);
    return key != nullptr ? QString::fromLatin1(key) : QString::number(int(type));
}

}  // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    return deliverGuarded(
        receiver, event, [this, receiver, event] { return QApplication::notify(receiver, event); });
}

void GuardedApplication::reportDeliveryFailure(const char* receiverClass, QEvent::Type type) {
    const QString error = ErrorHooks::currentExceptionText();
    if (isAsynchronousWork(type)) {
        // An empty stack lets the crash reporter take the current one.
        ErrorHooks::reportUnhandledError(error, QString());
        return;
    }
    ErrorHooks::reportUiError(
        QStringLiteral("%1\nwhile delivering %2 to %3")
            .arg(error, eventTypeName(type), QString::fromLatin1(receiverClass)));
}

}  // namespace platform
