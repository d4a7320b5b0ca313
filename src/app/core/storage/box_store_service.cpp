#include "core/storage/box_store_service.h"

#include <QDir>

#include "boxstore/box_store_error.h"
#include "core/storage/box_names.h"

namespace {
std::unique_ptr<boxstore::BoxStore>& storeInstance() {
    static std::unique_ptr<boxstore::BoxStore> store;
    return store;
}
}  // namespace

void BoxStoreService::init(const QString& folder) {
    auto& store = storeInstance();
    if (!store || QString::fromStdString(store->folder()) != QDir::cleanPath(folder)) {
        shutdown();
        store = std::make_unique<boxstore::BoxStore>(QDir::cleanPath(folder).toStdString());
    }
    for (const BoxNames::BoxDefinition& box : BoxNames::kAllBoxes) {
        store->openBox(box.name, box.valueType);
    }
}

boxstore::BoxStore& BoxStoreService::store() {
    auto& store = storeInstance();
    if (!store) {
        throw boxstore::BoxStoreError("The box store has not been initialised.");
    }
    return *store;
}

bool BoxStoreService::isInitialized() {
    return storeInstance() != nullptr;
}

void BoxStoreService::shutdown() {
    auto& store = storeInstance();
    if (store) {
        store->closeAll();
        store.reset();
    }
}
