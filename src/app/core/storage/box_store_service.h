#pragma once

#include <QString>

#include <memory>

#include "boxstore/box_store.h"

// Opens the app's eight boxes at start-up and keeps the store for the life of the process.
class BoxStoreService {
public:
    // Opens every box in `folder` (created when missing), one after the other. Throws
    // boxstore::BoxStoreError when a box cannot be opened; start-up ends there.
    static void init(const QString& folder);
    // The store opened by init(); throws when init() has not run.
    static boxstore::BoxStore& store();
    static bool isInitialized();
    // Closes every box and forgets the store (tests, and a clean exit).
    static void shutdown();
};
