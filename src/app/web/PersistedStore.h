#pragma once

#include "platform/settings/SettingsStore.h"

#include <memory>

namespace app {

// The page's settings store: the SQLite store on the in-memory file system. Every write and every
// flush tells the page, which copies the folder's changed files to the browser's IndexedDB a
// moment later, between frames (web/page.js; docs/web.md says what a crash can lose).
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
    void setFloat(std::string_view key, float value) override;
    void setInt(std::string_view key, int32_t value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) const override { return inner_->hasKey(key); }
    void flush() override;
    const std::string& recoveryMessage() const override { return inner_->recoveryMessage(); }

private:
    std::unique_ptr<settings::SettingsStore> inner_;
};

} // namespace app
