#include "box_lock.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "box_store_error.h"

namespace boxstore {

BoxLock BoxLock::acquire(const std::string& path, const std::string& boxName) {
    // A holder that closes deletes the lock file; if that happened between our open and our
    // lock, we would hold a lock on a file nobody else sees. Check and retry in that case.
    for (int attempt = 0; attempt < 8; ++attempt) {
        FileHandle file = FileHandle::openTruncated(path);
        int rc;
        do {
            rc = ::flock(file.fd(), LOCK_EX | LOCK_NB);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            if (errno == EWOULDBLOCK) {
                throw BoxStoreError("Cannot open box \"" + boxName +
                                    "\": it is already open in another process.");
            }
            file.fail("Cannot lock");
        }
        struct stat held {};
        struct stat named {};
        if (::fstat(file.fd(), &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            BoxLock lock;
            lock.m_file = std::move(file);
            return lock;
        }
    }
    throw BoxStoreError("Cannot open box \"" + boxName + "\": its lock file keeps changing.");
}

void BoxLock::release() {
    if (m_file.isOpen()) {
        // Unlink while still holding the lock, so no one locks the file we are about to drop.
        ::unlink(m_file.path().c_str());
        m_file.close();
    }
}

}  // namespace boxstore
