#pragma once

#include <memory>

#include "app/documents/document_test_support.h"
#include "app/storage/temp_box_store.h"
#include "app/registrations/register_documents.h"
#include "core/dependency_injection/service_registry.h"

namespace document_tests {

// The registry as the app fills it for the document features, over real boxes in a temporary
// folder, with an analytics service that records (or none). Empties the registry when done.
class RegisteredDocuments {
public:
    explicit RegisteredDocuments(bool withAnalytics = true) {
        sl.reset();
        if (withAnalytics) {
            sl.registerLazySingleton<AnalyticsService>([a = analytics] { return a; });
        }
        registerDocumentFeatures();
        sl.registerLazySingleton<boxstore::Box>([b = settings] { return b; });
        sl.registerLazySingleton<boxstore::Box>([b = recentBox] { return b; },
                                                QString::fromLatin1(BoxNames::kRecentBox));
        sl.registerLazySingleton<boxstore::Box>([b = bookmarkBox] { return b; },
                                                QString::fromLatin1(BoxNames::kBookmarkBox));
        sl.registerLazySingleton<boxstore::Box>([b = pinnedBox] { return b; },
                                                QString::fromLatin1(BoxNames::kPinnedBox));
    }
    ~RegisteredDocuments() { sl.reset(); }

    RegisteredDocuments(const RegisteredDocuments&) = delete;
    RegisteredDocuments& operator=(const RegisteredDocuments&) = delete;

    // Names a file in the test's own folder; `make` creates it.
    QString file(const QString& name, bool make = true, qint64 modifiedSeconds = 0) {
        const QString path = files.path() + u'/' + name;
        if (make) {
            writeFile(path, "%PDF-1.4\n", modifiedSeconds);
        }
        return path;
    }

    QTemporaryDir files;
    TempBoxStore store;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<boxstore::Box> settings = store.box(BoxNames::kSettings);
    std::shared_ptr<boxstore::Box> recentBox = store.box(BoxNames::kRecentDocuments);
    std::shared_ptr<boxstore::Box> bookmarkBox = store.box(BoxNames::kBookmarks);
    std::shared_ptr<boxstore::Box> pinnedBox = store.box(BoxNames::kPinnedDocuments);
};

}  // namespace document_tests
