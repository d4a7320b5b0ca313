#pragma once

#include <memory>

class AllDocumentsCubit;
class BookmarksCubit;
class PinnedDocumentsCubit;
class RecentDocumentsCubit;
class SettingsCubit;

// The five application-wide state holders the root provides to every screen. The four document
// collections are the registry's singletons, started the first time a screen asks for them; the
// settings holder is the root's own.
class AppStateHolders {
public:
    static AllDocumentsCubit& allDocuments();
    static BookmarksCubit& bookmarks();
    static PinnedDocumentsCubit& pinned();
    static RecentDocumentsCubit& recent();
    static SettingsCubit& settings();

    // The root hands over its settings holder; null when the root goes away.
    static void provideSettings(std::shared_ptr<SettingsCubit> settings);
    // Forgets which holders were started (tests build a fresh registry).
    static void reset();
};
