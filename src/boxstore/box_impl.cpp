#include "box_impl.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "box_replay.h"
#include "box_store.h"
#include "box_store_error.h"

namespace boxstore {

namespace {

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// A compaction cut short leaves N.boxc beside an intact N.box (drop it); one whose final rename
// did not happen leaves only N.boxc (it becomes the data file).
void settleDataFile(const BoxPaths& paths) {
    if (fileExists(paths.data)) {
        if (fileExists(paths.compaction)) {
            ::unlink(paths.compaction.c_str());
        }
    } else if (fileExists(paths.compaction)) {
        BoxStore::log("Restoring compacted file.");
        if (::rename(paths.compaction.c_str(), paths.data.c_str()) != 0) {
            throw BoxStoreError("Cannot restore " + paths.compaction + ": " + std::strerror(errno));
        }
    }
}

}  // namespace

BoxPaths BoxPaths::forBox(const std::string& folder, const std::string& name) {
    const std::string base = folder + "/" + name;
    BoxPaths paths;
    paths.data = base + kDataFileExtension;
    paths.compaction = paths.data + "c";
    paths.lock = base + ".lock";
    return paths;
}

BoxImpl::BoxImpl(std::string name, ValueType type, BoxPaths paths, BoxLock lock, FileHandle data)
    : m_name(std::move(name)),
      m_type(type),
      m_paths(std::move(paths)),
      m_lock(std::move(lock)),
      m_data(std::move(data)) {}

std::shared_ptr<BoxImpl> BoxImpl::open(const std::string& folder, const std::string& name,
                                       ValueType type) {
    BoxPaths paths = BoxPaths::forBox(folder, name);
    // The lock comes first, so that an open that is refused cannot touch the files of the
    // process that holds the box (for example delete its running compaction).
    BoxLock lock = BoxLock::acquire(paths.lock, name);
    try {
        settleDataFile(paths);
        FileHandle data = FileHandle::openForAppend(paths.data);
        const std::uint64_t size = data.size();
        ReplayResult replay;
        try {
            if (auto image = FileImage::read(data, size)) {
                replay = replayFrames(std::move(image));
            } else {
                const ReadAt read = [&data](std::uint64_t offset, std::uint8_t* buffer,
                                            std::size_t count) {
                    return data.readAt(offset, buffer, count);
                };
                replay = replayFrames(read, size);
            }
        } catch (BoxStoreError& e) {
            if (e.isDamagedData()) {
                e.setDamagedBox(name, paths.data);
            }
            throw;
        }
        if (replay.corrupted()) {
            BoxStore::log("Recovering corrupted box.");
            data.truncate(replay.validLength);
        }
        std::shared_ptr<BoxImpl> box(
            new BoxImpl(name, type, std::move(paths), std::move(lock), std::move(data)));
        box->m_image = std::move(replay.image);
        box->m_index = std::move(replay.index);
        box->m_deleted = replay.deletedEntries;
        box->m_writeOffset = replay.validLength;
        return box;
    } catch (...) {
        lock.release();
        throw;
    }
}

void BoxImpl::ensureOpen() const {
    if (!m_open) {
        throw BoxStoreError("Box has already been closed.");
    }
}

bool BoxImpl::isLive(const Key& key) const {
    return m_index.find(key) != m_index.end();
}

Value BoxImpl::get(const Key& key, const Value& defaultValue) const {
    ensureOpen();
    auto it = m_index.find(key);
    return it != m_index.end() ? it->second.value() : defaultValue;
}

bool BoxImpl::containsKey(const Key& key) const {
    ensureOpen();
    return isLive(key);
}

std::size_t BoxImpl::length() const {
    ensureOpen();
    return m_index.size();
}

std::vector<Key> BoxImpl::keys() const {
    ensureOpen();
    std::vector<Key> result;
    result.reserve(m_index.size());
    for (const auto& entry : m_index) {
        result.push_back(entry.first);
    }
    return result;
}

std::vector<Value> BoxImpl::values() const {
    ensureOpen();
    std::vector<Value> result;
    result.reserve(m_index.size());
    for (const auto& entry : m_index) {
        result.push_back(entry.second.value());
    }
    return result;
}

std::vector<std::pair<Key, Value>> BoxImpl::toMap() const {
    ensureOpen();
    std::vector<std::pair<Key, Value>> result;
    result.reserve(m_index.size());
    for (const auto& entry : m_index) {
        result.emplace_back(entry.first, entry.second.value());
    }
    return result;
}

void BoxImpl::forEach(const std::function<void(const Key&, const Value&)>& visit) const {
    ensureOpen();
    for (const auto& entry : m_index) {
        const Value value = entry.second.value();
        visit(entry.first, value);
    }
}

std::size_t BoxImpl::clear() {
    ensureOpen();
    m_data.truncate(0);  // throws with the index untouched
    m_tailDirty = false;
    m_writeOffset = 0;
    const std::size_t removed = m_index.size();
    for (const auto& entry : m_index) {
        m_dispatcher.enqueue(entry.first, Value());
    }
    m_index.clear();
    m_image.reset();
    m_deleted = 0;
    m_dispatcher.deliver();
    return removed;
}

void BoxImpl::close() {
    if (!m_open) {
        return;
    }
    auto self = shared_from_this();  // the store may drop its reference below
    m_open = false;
    m_dispatcher.clear();
    if (m_onClosed) {
        auto onClosed = std::move(m_onClosed);
        m_onClosed = nullptr;
        onClosed(m_name);
    }
    m_data.close();
    m_lock.release();
    m_index.clear();
    m_image.reset();
}

WatchId BoxImpl::watch(const Key& key, std::function<void(const ChangeEvent&)> onChange) {
    ensureOpen();
    return m_dispatcher.add(key, std::move(onChange));
}

void BoxImpl::unwatch(WatchId id) {
    m_dispatcher.remove(id);
}

}  // namespace boxstore
