#pragma once

#include "platform/settings/SettingsStore.h"

#include <memory>

namespace app {

// The page's settings store: the SQLite store on the in-memory file system, whose folder is
// copied to the browser's IndexedDB after every flush (see docs/web.md for what a tab closed
// while that copy runs can lose).
class PersistedStore : public settings::SettingsStore {
public:
    explicit PersistedStore(std::unique_ptr<settings::SettingsStore> inner) : inner_(std::move(inner)) {}

    float getFloat(std::string_view key, float defaultValue) const override {
        return inner_->getFloat(key, defaultValue);
    }
    int32_t getInt(std::string_view key, int32_t defaultValue) const override {
        return inner_->getInt(key, defaultValue);
    }
    std::string getString(std::string_view key, std::string_view defaultValue) const override {
        return inner_->getString(key, defaultValue);
    }
    void setFloat(std::string_view key, float value) override { inner_->setFloat(key, value); }
    void setInt(std::string_view key, int32_t value) override { inner_->setInt(key, value); }
    void setString(std::string_view key, std::string_view value) override { inner_->setString(key, value); }
    bool hasKey(std::string_view key) const override { return inner_->hasKey(key); }
    void flush() override;
    std::vector<std::string> saveBeforeQuit() override { return inner_->saveBeforeQuit(); }
    const std::string& recoveryMessage() const override { return inner_->recoveryMessage(); }

private:
    std::unique_ptr<settings::SettingsStore> inner_;
};

} // namespace app
