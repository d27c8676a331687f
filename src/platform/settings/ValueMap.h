#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace settings {

// One stored value. std::monostate marks a key that exists but whose value no typed read accepts
// (a row another program wrote with an unknown type, or a value outside the 32-bit range).
using Value = std::variant<std::monostate, float, int32_t, std::string>;

// The value of the wanted type, or `fallback` when the key is absent or holds another type.
template <class T> T valueOr(const Value* value, T fallback) {
    if (value != nullptr) {
        if (const T* typed = std::get_if<T>(value)) return *typed;
    }
    return fallback;
}

// Keys to values, looked up by string_view without building a std::string.
class ValueMap {
public:
    const Value* find(std::string_view key) const;
    void set(std::string_view key, Value value);
    void erase(std::string_view key);
    // Erases, in key order, each entry for which `erase(key, value)` returns true.
    template <class Predicate> void eraseIf(Predicate erase) {
        std::erase_if(values_, [&erase](const auto& entry) { return erase(entry.first, entry.second); });
    }
    bool empty() const { return values_.empty(); }
    const std::map<std::string, Value, std::less<>>& entries() const { return values_; }

private:
    std::map<std::string, Value, std::less<>> values_;
};

} // namespace settings
