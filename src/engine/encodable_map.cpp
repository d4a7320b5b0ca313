#include "engine/encodable_map.h"

#include <algorithm>
#include <numeric>

#include "engine/encodable_value.h"

namespace engine {

namespace {

using Entry = EncodableMap::Entry;

std::vector<const Entry*> sortedByKey(const std::vector<Entry>& entries) {
    std::vector<const Entry*> sorted;
    sorted.reserve(entries.size());
    for (const auto& entry : entries) {
        sorted.push_back(&entry);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const Entry* a, const Entry* b) { return a->first < b->first; });
    return sorted;
}

}  // namespace

EncodableMap::EncodableMap() = default;
EncodableMap::EncodableMap(const EncodableMap& other) = default;
EncodableMap::EncodableMap(EncodableMap&& other) noexcept = default;
EncodableMap& EncodableMap::operator=(const EncodableMap& other) = default;
EncodableMap& EncodableMap::operator=(EncodableMap&& other) noexcept = default;
EncodableMap::~EncodableMap() = default;

EncodableMap::EncodableMap(std::initializer_list<Entry> entries) {
    m_entries.reserve(entries.size());
    for (const auto& entry : entries) {
        set(entry.first, entry.second);
    }
}

EncodableMap EncodableMap::fromEntries(std::vector<Entry> entries) {
    // Stable sort of positions by key finds every group of equal keys without a quadratic scan.
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&entries](std::size_t a, std::size_t b) {
        return entries[a].first < entries[b].first;
    });

    std::vector<bool> dropped(entries.size(), false);
    bool anyDropped = false;
    for (std::size_t start = 0; start < order.size();) {
        std::size_t end = start + 1;
        while (end < order.size() && entries[order[start]].first == entries[order[end]].first) {
            ++end;
        }
        if (end - start > 1) {
            // Within a group the stable sort keeps wire order: first position, last value.
            entries[order[start]].second = std::move(entries[order[end - 1]].second);
            for (std::size_t i = start + 1; i < end; ++i) {
                dropped[order[i]] = true;
            }
            anyDropped = true;
        }
        start = end;
    }

    EncodableMap map;
    if (!anyDropped) {
        map.m_entries = std::move(entries);
        return map;
    }
    map.m_entries.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!dropped[i]) {
            map.m_entries.push_back(std::move(entries[i]));
        }
    }
    return map;
}

std::size_t EncodableMap::size() const {
    return m_entries.size();
}

bool EncodableMap::empty() const {
    return m_entries.empty();
}

EncodableMap::const_iterator EncodableMap::begin() const {
    return m_entries.begin();
}

EncodableMap::const_iterator EncodableMap::end() const {
    return m_entries.end();
}

const EncodableValue* EncodableMap::find(const EncodableValue& key) const {
    for (const auto& entry : m_entries) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

EncodableValue* EncodableMap::find(const EncodableValue& key) {
    return const_cast<EncodableValue*>(std::as_const(*this).find(key));
}

const EncodableValue* EncodableMap::find(std::string_view key) const {
    for (const auto& entry : m_entries) {
        const auto* text = entry.first.getIf<std::string>();
        if (text != nullptr && *text == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

bool EncodableMap::contains(const EncodableValue& key) const {
    return find(key) != nullptr;
}

void EncodableMap::set(EncodableValue key, EncodableValue value) {
    if (auto* existing = find(key)) {
        *existing = std::move(value);
        return;
    }
    m_entries.emplace_back(std::move(key), std::move(value));
}

EncodableValue& EncodableMap::operator[](const EncodableValue& key) {
    if (auto* existing = find(key)) {
        return *existing;
    }
    m_entries.emplace_back(key, EncodableValue());
    return m_entries.back().second;
}

bool EncodableMap::remove(const EncodableValue& key) {
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [&key](const Entry& entry) { return entry.first == key; });
    if (it == m_entries.end()) {
        return false;
    }
    m_entries.erase(it);
    return true;
}

void EncodableMap::clear() {
    m_entries.clear();
}

bool operator==(const EncodableMap& a, const EncodableMap& b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Common case first: same entries in the same order.
    if (std::equal(a.m_entries.begin(), a.m_entries.end(), b.m_entries.begin())) {
        return true;
    }
    return EncodableMap::compare(a, b) == 0;
}

std::weak_ordering EncodableMap::compare(const EncodableMap& a, const EncodableMap& b) {
    if (a.size() != b.size()) {
        return a.size() <=> b.size();
    }
    const auto sortedA = sortedByKey(a.m_entries);
    const auto sortedB = sortedByKey(b.m_entries);
    for (std::size_t i = 0; i < sortedA.size(); ++i) {
        if (const auto order = sortedA[i]->first <=> sortedB[i]->first; order != 0) {
            return order;
        }
        if (const auto order = sortedA[i]->second <=> sortedB[i]->second; order != 0) {
            return order;
        }
    }
    return std::weak_ordering::equivalent;
}

}  // namespace engine
