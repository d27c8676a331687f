/*
 * Keeps settings in a ValueMap, which the typed getters and setters read and write directly. It
 * can start from values and a message handed over by the caller, so a session can go on in memory
 * with what was read elsewhere.
 */
#include "platform/settings/MemorySettingsStore.h"

#include <utility>

namespace settings {

MemorySettingsStore::MemorySettingsStore(ValueMap initialValues, std::string recoveryMessage)
    : values_(std::move(initialValues)), recoveryMessage_(std::move(recoveryMessage)) {}

float MemorySettingsStore::getFloat(std::string_view key, float defaultValue) const {
    return valueOr(values_.find(key), defaultValue);
}

int32_t MemorySettingsStore::getInt(std::string_view key, int32_t defaultValue) const {
    return valueOr(values_.find(key), defaultValue);
}

std::string MemorySettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    if (const Value* value = values_.find(key)) {
        // A key that holds another type falls through to the default, the same as a missing key;
        // the stored value stays as it is.
        if (const auto* text = std::get_if<std::string>(value)) return *text;
    }
    return std::string(defaultValue);
}

void MemorySettingsStore::setFloat(std::string_view key, float value) {
    values_.set(key, value);
}
void MemorySettingsStore::setInt(std::string_view key, int32_t value) {
    values_.set(key, value);
}
void MemorySettingsStore::setString(std::string_view key, std::string_view value) {
    values_.set(key, std::string(value));
}

bool MemorySettingsStore::hasKey(std::string_view key) const {
    return values_.find(key) != nullptr;
}

} // namespace settings
