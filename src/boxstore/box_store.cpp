#include "box_store.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <mutex>

#include "box_impl.h"
#include "box_store_error.h"

namespace boxstore {

namespace {

std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void(const std::string&)>& logSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

std::string lowerCase(const std::string& name) {
    std::string lower = name;
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// A box name becomes part of file names: it must not reach outside the store's folder.
void checkName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string("/\0", 2)) != std::string::npos) {
        throw BoxStoreError("Invalid box name \"" + name + "\".");
    }
}

void createFolder(const std::string& folder) {
    if (folder.empty()) {
        return;
    }
    for (std::size_t i = 1; i <= folder.size(); ++i) {
        if (i == folder.size() || folder[i] == '/') {
            const std::string part = folder.substr(0, i);
            if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
                throw BoxStoreError("Cannot create folder " + part + ": " + std::strerror(errno));
            }
        }
    }
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        throw BoxStoreError("Cannot create folder " + folder + ": not a folder");
    }
}

}  // namespace

BoxStore::BoxStore(std::string folder) : m_folder(std::move(folder)) {
    if (m_folder.size() > 1 && m_folder.back() == '/') {
        m_folder.pop_back();
    }
    if (m_folder.empty()) {
        m_folder = ".";
    }
}

BoxStore::~BoxStore() {
    closeAll();
}

std::shared_ptr<Box> BoxStore::openBox(const std::string& name, ValueType type) {
    const std::string lower = lowerCase(name);
    checkName(lower);
    if (auto it = m_open.find(lower); it != m_open.end()) {
        if (it->second->valueType() != type) {
            throw BoxStoreError("The box \"" + lower + "\" is already open and of type " +
                                boxTypeName(it->second->valueType()) + ".");
        }
        return it->second;
    }
    createFolder(m_folder);
    std::shared_ptr<BoxImpl> box = BoxImpl::open(m_folder, lower, type);
    box->setOnClosed([this](const std::string& closed) { m_open.erase(closed); });
    m_open.emplace(lower, box);
    return box;
}

bool BoxStore::isBoxOpen(const std::string& name) const {
    return m_open.count(lowerCase(name)) > 0;
}

std::shared_ptr<Box> BoxStore::box(const std::string& name) const {
    const std::string lower = lowerCase(name);
    auto it = m_open.find(lower);
    if (it == m_open.end()) {
        throw BoxStoreError("The box \"" + lower + "\" is not open.");
    }
    return it->second;
}

void BoxStore::closeBox(const std::string& name) {
    auto it = m_open.find(lowerCase(name));
    if (it != m_open.end()) {
        std::shared_ptr<Box> box = it->second;
        box->close();  // unregisters itself
    }
}

void BoxStore::closeAll() {
    std::map<std::string, std::shared_ptr<Box>> boxes;
    boxes.swap(m_open);
    for (auto& [name, box] : boxes) {
        box->close();
    }
}

void BoxStore::setLogSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::mutex> guard(logMutex());
    logSink() = std::move(sink);
}

void BoxStore::log(const std::string& line) {
    std::function<void(const std::string&)> sink;
    {
        std::lock_guard<std::mutex> guard(logMutex());
        sink = logSink();
    }
    if (sink) {
        sink(line);
    } else {
        std::cout << line << std::endl;
    }
}

}  // namespace boxstore
