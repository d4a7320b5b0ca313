#include "app/app_state_holders.h"

#include <stdexcept>

#include "core/dependency_injection/service_registry.h"
#include <utility>
#include "features/bookmarks/presentation/cubit/bookmarks_cubit.h"
#include "features/documents/presentation/cubit/all_documents_cubit.h"
#include "features/pinned/presentation/cubit/pinned_documents_cubit.h"
#include "features/recent/presentation/cubit/recent_documents_cubit.h"
#include "features/settings/presentation/cubit/settings_cubit.h"

namespace {

struct Started {
    bool allDocuments = false;
    bool bookmarks = false;
    bool pinned = false;
    bool recent = false;
    std::shared_ptr<SettingsCubit> settings;
};

Started& started() {
    static Started state;
    return state;
}

}  // namespace

AllDocumentsCubit& AppStateHolders::allDocuments() {
    auto cubit = sl.get<AllDocumentsCubit>();
    if (!std::exchange(started().allDocuments, true)) {
        // The scan reports its own failures in the state; nothing waits for it here (a task
        // dropped before it ends finishes on its own).
        [[maybe_unused]] auto scan = cubit->loadDocuments();
    }
    return *cubit;
}

BookmarksCubit& AppStateHolders::bookmarks() {
    auto cubit = sl.get<BookmarksCubit>();
    if (!std::exchange(started().bookmarks, true)) {
        cubit->loadBookmarks();
    }
    return *cubit;
}

PinnedDocumentsCubit& AppStateHolders::pinned() {
    auto cubit = sl.get<PinnedDocumentsCubit>();
    if (!std::exchange(started().pinned, true)) {
        cubit->loadPinnedDocuments();
    }
    return *cubit;
}

RecentDocumentsCubit& AppStateHolders::recent() {
    auto cubit = sl.get<RecentDocumentsCubit>();
    if (!std::exchange(started().recent, true)) {
        cubit->loadRecents();
    }
    return *cubit;
}

SettingsCubit& AppStateHolders::settings() {
    if (!started().settings) {
        throw std::logic_error("The settings state holder is provided by VelmoraApp");
    }
    return *started().settings;
}

void AppStateHolders::provideSettings(std::shared_ptr<SettingsCubit> settings) {
    started().settings = std::move(settings);
}

void AppStateHolders::reset() { started() = Started{}; }
