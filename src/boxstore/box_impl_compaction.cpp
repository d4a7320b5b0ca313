// Compaction of BoxImpl: the rule tested after each batch, and the rewrite itself.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "box_compactor.h"
#include "compaction_failure.h"
#include "box_impl.h"
#include "box_store_error.h"

namespace boxstore {

namespace {

// More than 60 dead frames, and more than 0.15 of them per live entry (always, with none live).
constexpr std::size_t kMinDeletedForCompaction = 60;

}  // namespace

bool BoxImpl::compactionDue() const {
    if (m_deleted <= kMinDeletedForCompaction) {
        return false;
    }
    // deleted / live > 0.15, in integers: 20 * deleted > 3 * live.
    return m_index.empty() || 20 * m_deleted > 3 * m_index.size();
}

void BoxImpl::compact() {
    ensureOpen();
    compactNow();
}

void BoxImpl::compactNow() {
    if (m_deleted == 0 || m_compacting) {
        return;
    }
    m_compacting = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_compacting};

    if (m_tailDirty) {
        m_data.truncate(m_writeOffset);
        m_tailDirty = false;
    }

    std::vector<BoxEntry*> frames;
    frames.reserve(m_index.size());
    for (auto& entry : m_index) {
        if (entry.second.offset != BoxEntry::kNoOffset) {
            frames.push_back(&entry.second);
        }
    }
    std::sort(frames.begin(), frames.end(),
              [](const BoxEntry* a, const BoxEntry* b) { return a->offset < b->offset; });

    // The compaction file is opened for appending, so after the rename it already is the new
    // data file's handle and no reopen can fail half-way.
    FileHandle compacted = FileHandle::openForAppend(m_paths.compaction, true);
    try {
        BoxCompactor::copyFrames(m_data, compacted,
                                 std::vector<const BoxEntry*>(frames.begin(), frames.end()));
        // On disk before the rename: a crash must never publish a file whose bytes are missing.
        compacted.sync();
        if (::rename(m_paths.compaction.c_str(), m_paths.data.c_str()) != 0) {
            compacted.fail("Cannot rename");
        }
    } catch (...) {
        compacted.close();
        ::unlink(m_paths.compaction.c_str());
        throw;
    }

    m_data = FileHandle(compacted.release(), m_paths.data);
    std::uint64_t offset = 0;
    bool imageInUse = false;
    for (BoxEntry* entry : frames) {
        entry->offset = static_cast<std::int64_t>(offset);
        offset += entry->frameLength;
        imageInUse = imageInUse || !entry->ownsBytes();
    }
    // Once every value read at open has been written over, the bytes read then can go.
    if (!imageInUse) {
        m_image.reset();
    }
    m_writeOffset = offset;
    m_deleted = 0;
}

std::string lastCompactionFailure(const Box& box) {
    const auto* impl = dynamic_cast<const BoxImpl*>(&box);
    return impl != nullptr ? impl->compactionFailure() : std::string();
}

}  // namespace boxstore
