#pragma once

#include <map>
#include <memory>
#include <string>

#include "box.h"

namespace boxstore {

// Extension of a box's data file; the compaction file appends "c", the lock file is N + ".lock".
inline constexpr const char* kDataFileExtension = ".box";

// The store: one folder of box files, and the boxes of it that are open in this process.
// Not thread-safe; owned by one thread.
class BoxStore {
public:
    // A trailing "/" of `folder` is dropped; the folder is created when a box is first opened.
    explicit BoxStore(std::string folder);
    ~BoxStore();  // closes every open box

    BoxStore(const BoxStore&) = delete;
    BoxStore& operator=(const BoxStore&) = delete;

    const std::string& folder() const { return m_folder; }

    // Opens (or returns the already open) box. Names are lower-cased. Throws BoxStoreError when
    // the box is locked by another process, its data cannot be decoded, or it is open under
    // another value type. Diagnostics ("Recovering corrupted box.") go to the log sink.
    std::shared_ptr<Box> openBox(const std::string& name, ValueType type = ValueType::Any);
    bool isBoxOpen(const std::string& name) const;
    // The open box of that name; throws BoxStoreError when it is not open.
    std::shared_ptr<Box> box(const std::string& name) const;
    void closeBox(const std::string& name);
    void closeAll();

    // Where console diagnostics go; defaults to standard output.
    static void setLogSink(std::function<void(const std::string&)> sink);
    static void log(const std::string& line);

private:
    std::string m_folder;
    std::map<std::string, std::shared_ptr<Box>> m_open;
};

}  // namespace boxstore
