#include "platform/firebase/stack_trace.h"

#include <QStringList>

#include <cxxabi.h>
#include <execinfo.h>
#include <cstdlib>

namespace platform {
namespace {

constexpr int kMaxFrames = 64;

// backtrace_symbols gives "object(mangled+0x1f) [0x...]"; show the readable name where there is
// one.
QString demangledFrame(const char* symbol) {
    const QString line = QString::fromLocal8Bit(symbol);
    const qsizetype open = line.indexOf(QLatin1Char('('));
    const qsizetype plus = line.indexOf(QLatin1Char('+'), open + 1);
    if (open < 0 || plus <= open + 1) {
        return line;
    }
    const QByteArray mangled = line.mid(open + 1, plus - open - 1).toLocal8Bit();
    int status = 0;
    char* name = abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status);
    if (status != 0 || name == nullptr) {
        std::free(name);
        return line;
    }
    const QString readable = line.left(open + 1) + QString::fromLocal8Bit(name) + line.mid(plus);
    std::free(name);
    return readable;
}

}  // namespace

QString StackTrace::current(int skipFrames) {
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    char** symbols = backtrace_symbols(frames, count);
    if (count <= 0 || symbols == nullptr) {
        return QStringLiteral("unavailable");
    }
    QStringList lines;
    // Frame 0 is this function.
    for (int i = 1 + qMax(0, skipFrames); i < count; ++i) {
        lines.append(QStringLiteral("#%1 %2").arg(lines.size()).arg(demangledFrame(symbols[i])));
    }
    std::free(symbols);
    return lines.isEmpty() ? QStringLiteral("unavailable") : lines.join(QLatin1Char('\n'));
}

}  // namespace platform
