#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "box.h"
#include "box_entry.h"
#include "box_lock.h"
#include "byte_writer.h"
#include "change_dispatcher.h"
#include "file_handle.h"
#include "file_image.h"
#include "frame_codec.h"

namespace boxstore {

// File names of a box named N in a folder: N.box, N.boxc, N.lock.
struct BoxPaths {
    std::string data;
    std::string compaction;
    std::string lock;

    static BoxPaths forBox(const std::string& folder, const std::string& name);
};

// The one implementation of Box. File work is synchronous: each write call encodes its batch,
// applies it to the index, appends it with one write, and compacts when the rule holds.
class BoxImpl final : public Box, public std::enable_shared_from_this<BoxImpl> {
public:
    // Takes the lock, settles the data and compaction files, replays the data file and cuts a
    // bad tail. `name` is already lower-case; the folder exists. Throws BoxStoreError.
    static std::shared_ptr<BoxImpl> open(const std::string& folder, const std::string& name,
                                         ValueType type);

    // Called once when the box closes, so its store can release the name.
    void setOnClosed(std::function<void(const std::string&)> onClosed) {
        m_onClosed = std::move(onClosed);
    }

    const std::string& name() const override { return m_name; }
    ValueType valueType() const override { return m_type; }
    bool isOpen() const override { return m_open; }

    Value get(const Key& key, const Value& defaultValue = Value()) const override;
    bool containsKey(const Key& key) const override;
    std::size_t length() const override;
    std::vector<Key> keys() const override;
    std::vector<Value> values() const override;
    std::vector<std::pair<Key, Value>> toMap() const override;
    void forEach(const std::function<void(const Key&, const Value&)>& visit) const override;

    void put(const Key& key, const Value& value) override;
    void putAll(const std::vector<std::pair<Key, Value>>& entries) override;
    void remove(const Key& key) override;
    void deleteAll(const std::vector<Key>& keys) override;
    std::size_t clear() override;
    void compact() override;
    void close() override;

    WatchId watch(const Key& key, std::function<void(const ChangeEvent&)> onChange) override;
    void unwatch(WatchId id) override;

    std::size_t deletedEntries() const override { return m_deleted; }
    const std::string& compactionFailure() const { return m_compactionFailure; }
    std::string dataFilePath() const override { return m_paths.data; }

private:
    // One frame of a batch: a store when `value` is set, else a deletion.
    struct Op {
        const Key* key;
        const Value* value;
    };
    // How to take back one applied frame.
    struct UndoStep {
        enum class Kind { Added, Replaced, Removed } kind;
        BoxIndex::iterator entry;  // Added, Replaced
        BoxEntry previous;         // Replaced
        BoxIndex::node_type node;  // Removed: the whole entry, key included
    };

    BoxImpl(std::string name, ValueType type, BoxPaths paths, BoxLock lock, FileHandle data);

    void ensureOpen() const;
    bool isLive(const Key& key) const;

    void writeBatch(const Op* ops, std::size_t count);
    void applyBatch(const Op* ops, std::size_t count);
    void undoBatch();
    // Queues a change event carrying the entry's current value, if anyone watches its key.
    void enqueueCurrent(const BoxIndex::value_type& entry);
    bool compactionDue() const;
    void compactNow();

    std::string m_name;
    ValueType m_type;
    BoxPaths m_paths;
    BoxLock m_lock;
    FileHandle m_data;
    bool m_open = true;
    bool m_compacting = false;
    // A failed write could not be cut back; the tail past m_writeOffset must go first.
    bool m_tailDirty = false;
    std::string m_compactionFailure;

    // Declared before the index, which may point into it, so that it goes last.
    std::shared_ptr<const FileImage> m_image;
    BoxIndex m_index;
    std::size_t m_deleted = 0;
    std::uint64_t m_writeOffset = 0;

    // Reused between batches so a put allocates nothing of its own.
    ByteWriter m_buffer;
    std::vector<AppendedFrame> m_frames;
    std::vector<UndoStep> m_undo;

    ChangeDispatcher m_dispatcher;
    std::function<void(const std::string&)> m_onClosed;
};

}  // namespace boxstore
