#include "app/reader/reader_screens.h"

#include <QHash>

#include "app/reader/reader_dispatch.h"
#include "app/reader/unsupported_page.h"
#include "core/dependency_injection/service_registry.h"

namespace {
// The readers of this run, kept in the registry.
struct ReaderTable {
    QHash<int, ReaderScreens::Builder> builders;
};

QHash<int, ReaderScreens::Builder>& builders() { return sl.ensure<ReaderTable>().builders; }
}  // namespace

void ReaderScreens::registerReader(ReaderKind kind, Builder builder) {
    builders().insert(static_cast<int>(kind), std::move(builder));
}

bool ReaderScreens::hasReader(ReaderKind kind) { return builders().contains(static_cast<int>(kind)); }

QWidget* ReaderScreens::build(const ReaderTarget& target) {
    const auto it = builders().constFind(static_cast<int>(target.kind));
    if (target.kind != ReaderKind::unsupported && it != builders().constEnd()) {
        return (*it)(target);
    }
    const QString message = target.kind == ReaderKind::unsupported
                                ? target.unsupportedMessage
                                : QString::fromLatin1(ReaderDispatch::kFormatNotSupported);
    return new UnsupportedPage(message);
}
