#pragma once

#include <string>

#include "file_handle.h"

namespace boxstore {

// The exclusive lock that keeps a second process (or a second BoxStore on the same folder)
// from opening a box that is open. Held on the empty file N.lock for as long as the box is open.
class BoxLock {
public:
    BoxLock() = default;
    BoxLock(BoxLock&&) noexcept = default;
    BoxLock& operator=(BoxLock&& other) noexcept {
        if (this != &other) {
            release();
            m_file = std::move(other.m_file);
        }
        return *this;
    }
    ~BoxLock() { release(); }

    // Creates or truncates the lock file and takes the lock without waiting. Throws
    // BoxStoreError when another holder has it; the lock file is then left alone.
    static BoxLock acquire(const std::string& path, const std::string& boxName);

    bool isHeld() const { return m_file.isOpen(); }
    // Deletes the lock file and releases the lock.
    void release();

private:
    FileHandle m_file;
};

}  // namespace boxstore
