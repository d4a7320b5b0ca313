// Write batches of BoxImpl: put, putAll, delete, deleteAll, and the undo of a failed write.
#include <set>

#include "box_impl.h"
#include "box_store.h"
#include "box_store_error.h"
#include "frame_codec.h"

namespace boxstore {

namespace {

// A batch buffer bigger than this is dropped afterwards instead of kept for the next batch.
constexpr std::size_t kKeptBufferBytes = std::size_t{1} << 20;

}  // namespace

void BoxImpl::put(const Key& key, const Value& value) {
    ensureOpen();
    const Op op{&key, &value};
    writeBatch(&op, 1);
}

void BoxImpl::putAll(const std::vector<std::pair<Key, Value>>& entries) {
    ensureOpen();
    std::vector<Op> ops;
    ops.reserve(entries.size());
    for (const auto& [key, value] : entries) {
        ops.push_back(Op{&key, &value});
    }
    writeBatch(ops.data(), ops.size());
}

void BoxImpl::remove(const Key& key) {
    ensureOpen();
    if (!isLive(key)) {
        return;  // nothing to delete, nothing written, no event
    }
    const Op op{&key, nullptr};
    writeBatch(&op, 1);
}

void BoxImpl::deleteAll(const std::vector<Key>& keys) {
    ensureOpen();
    // Only keys with a live entry get a deletion frame, each once. A key no frame can hold is
    // never live, so it is skipped like any other absent key.
    std::vector<Op> ops;
    std::set<Key> seen;
    for (const Key& key : keys) {
        if (isLive(key) && seen.insert(key).second) {
            ops.push_back(Op{&key, nullptr});
        }
    }
    writeBatch(ops.data(), ops.size());
}

void BoxImpl::writeBatch(const Op* ops, std::size_t count) {
    if (count == 0) {
        return;
    }
    // Encoding first: a refused key or value leaves the index and the file untouched.
    m_buffer.clear();
    m_frames.clear();
    try {
        for (std::size_t i = 0; i < count; ++i) {
            m_frames.push_back(appendFrame(m_buffer, *ops[i].key, ops[i].value));
        }
    } catch (...) {
        m_buffer.clear();
        m_buffer.shrinkIfAbove(kKeptBufferBytes);
        throw;
    }

    const std::size_t deletedBefore = m_deleted;
    applyBatch(ops, count);

    try {
        if (m_tailDirty) {
            m_data.truncate(m_writeOffset);
            m_tailDirty = false;
        }
        m_data.writeAll(m_buffer.data(), m_buffer.size());
    } catch (const BoxStoreError&) {
        // Cut off whatever part of the batch reached the file, so the next append does not land
        // behind a torn frame that replay would stop at.
        try {
            m_data.truncate(m_writeOffset);
        } catch (const BoxStoreError&) {
            m_tailDirty = true;
        }
        undoBatch();
        m_deleted = deletedBefore;
        m_buffer.clear();
        m_buffer.shrinkIfAbove(kKeptBufferBytes);
        m_dispatcher.deliver();
        throw;
    }

    std::uint64_t offset = m_writeOffset;
    for (std::size_t i = 0; i < count; ++i) {
        const UndoStep& step = m_undo[i];
        if (step.kind != UndoStep::Kind::Removed) {
            // In a batch that stores one key twice both steps share the entry; the later
            // frame's offset is the one that stays.
            step.entry->second.offset = static_cast<std::int64_t>(offset);
        }
        offset += m_frames[i].length;
    }
    m_writeOffset = offset;
    m_undo.clear();
    m_buffer.clear();
    m_buffer.shrinkIfAbove(kKeptBufferBytes);

    m_compactionFailure.clear();
    if (compactionDue()) {
        try {
            compactNow();
        } catch (const BoxStoreError& e) {
            // The batch itself is stored; a compaction that could not run is tried again after
            // the next write and must not make this one look failed. Callers that must know
            // (boxtool) read compactionFailure().
            m_compactionFailure = e.what();
            BoxStore::log(e.what());
        }
    }
    m_dispatcher.deliver();
}

void BoxImpl::applyBatch(const Op* ops, std::size_t count) {
    m_undo.clear();
    m_undo.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Key& key = *ops[i].key;
        const AppendedFrame& frame = m_frames[i];
        if (ops[i].value != nullptr) {
            BoxEntry entry;
            entry.copy({reinterpret_cast<const char*>(m_buffer.data()) + frame.valueStart,
                        frame.valueSize});
            entry.frameLength = frame.length;
            auto it = m_index.lower_bound(key);
            if (it != m_index.end() && it->first == key) {
                m_undo.push_back(UndoStep{UndoStep::Kind::Replaced, it, std::move(it->second), {}});
                it->second = std::move(entry);
                ++m_deleted;
            } else {
                it = m_index.emplace_hint(it, key, std::move(entry));
                m_undo.push_back(UndoStep{UndoStep::Kind::Added, it, {}, {}});
            }
            // The event carries what reads return: the value as stored.
            enqueueCurrent(*it);
        } else {
            auto it = m_index.find(key);  // live: deleteAll and remove filtered the keys
            m_undo.push_back(
                UndoStep{UndoStep::Kind::Removed, m_index.end(), {}, m_index.extract(it)});
            ++m_deleted;
            m_dispatcher.enqueue(key, Value());
        }
    }
}

void BoxImpl::enqueueCurrent(const BoxIndex::value_type& entry) {
    if (m_dispatcher.isWatched(entry.first)) {
        m_dispatcher.enqueue(entry.first, entry.second.value());
    }
}

void BoxImpl::undoBatch() {
    for (auto step = m_undo.rbegin(); step != m_undo.rend(); ++step) {
        switch (step->kind) {
            case UndoStep::Kind::Added: {
                const Key key = step->entry->first;
                m_index.erase(step->entry);
                m_dispatcher.enqueue(key, Value());
                break;
            }
            case UndoStep::Kind::Replaced:
                step->entry->second = std::move(step->previous);
                enqueueCurrent(*step->entry);
                break;
            case UndoStep::Kind::Removed: {
                auto result = m_index.insert(std::move(step->node));
                enqueueCurrent(*result.position);
                break;
            }
        }
    }
    m_undo.clear();
}

}  // namespace boxstore
