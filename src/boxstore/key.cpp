#include "utf8.h"
#include "value.h"

namespace boxstore {

bool Key::isStorable() const {
    if (isInteger()) {
        const std::int64_t k = integer();
        return k >= 0 && k <= kMaxIntegerKey;
    }
    const std::string& t = text();
    return t.size() <= kMaxTextKeyBytes && utf8::isValid(t);
}

bool operator<(const Key& a, const Key& b) {
    // The index compares keys on every lookup: no checked variant access here.
    const auto* aText = std::get_if<std::string>(&a.m_key);
    const auto* bText = std::get_if<std::string>(&b.m_key);
    if (aText == nullptr || bText == nullptr) {
        if (aText != nullptr || bText != nullptr) {
            return aText == nullptr;  // integer keys come first
        }
        return *std::get_if<std::int64_t>(&a.m_key) < *std::get_if<std::int64_t>(&b.m_key);
    }
    return utf8::compareUtf16(*aText, *bText) < 0;
}

}  // namespace boxstore
