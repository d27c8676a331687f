/*
 * Declares the settings store that has no file behind it. Its values last as long as the object,
 * so flush() has nothing to do. The recovery message is fixed at construction and stays empty for
 * a default-constructed store, which is how a caller tells a plain in-memory store from one that
 * carries a report.
 */
#pragma once

#include "platform/settings/SettingsStore.h"
#include "platform/settings/ValueMap.h"

namespace settings {

// A store that keeps everything in memory: openInMemory(), and the fallback when no file can be used.
class MemorySettingsStore final : public SettingsStore {
public:
    MemorySettingsStore() = default;
    MemorySettingsStore(ValueMap initialValues, std::string recoveryMessage);

    float getFloat(std::string_view key, float defaultValue = 0.0f) const override;
    int32_t getInt(std::string_view key, int32_t defaultValue = 0) const override;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const override;
    void setFloat(std::string_view key, float value) override;
    void setInt(std::string_view key, int32_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) const override;
    void flush() override {}
    const std::string& recoveryMessage() const override { return recoveryMessage_; }

private:
    ValueMap values_;
    std::string recoveryMessage_;
};

} // namespace settings
