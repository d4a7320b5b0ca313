#pragma once

#include <QTemporaryDir>
#include <memory>

#include "boxstore/box_store.h"
#include "core/storage/box_names.h"

// A real box store over a fresh temporary folder, with the application's boxes opened by name.
class TempBoxStore {
public:
    TempBoxStore() { reopen(); }

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }

    // Opens one of the application's boxes with its declared value type.
    std::shared_ptr<boxstore::Box> box(const char* name) {
        for (const BoxNames::BoxDefinition& definition : BoxNames::kAllBoxes) {
            if (std::string(definition.name) == name) {
                return m_store->openBox(name, definition.valueType);
            }
        }
        return m_store->openBox(name);
    }

    // Closes every box and starts a new store over the same folder, as a restart does. Handles
    // taken before are closed; take them again.
    void reopen() {
        m_store.reset();
        m_store = std::make_unique<boxstore::BoxStore>(m_dir.path().toStdString());
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<boxstore::BoxStore> m_store;
};
