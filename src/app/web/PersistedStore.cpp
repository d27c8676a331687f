#include "app/web/PersistedStore.h"

#include <emscripten.h>

namespace app {

namespace {

// A write returns once it is in the in-memory file, which a reload or a crash of the browser
// loses: the page copies it to IndexedDB soon after, together with the writes around it. After a
// flush that copy is also made durable against power loss, as a flush is on the desktop.
void tellPage(bool flushed) {
    EM_ASM(
        {
            if (Module['supermarketPage']) Module['supermarketPage'].changed($0 != 0);
        },
        flushed ? 1 : 0);
}

} // namespace

void PersistedStore::setFloat(std::string_view key, float value) {
    inner_->setFloat(key, value);
    tellPage(false);
}

void PersistedStore::setInt(std::string_view key, int32_t value) {
    inner_->setInt(key, value);
    tellPage(false);
}

void PersistedStore::setString(std::string_view key, std::string_view value) {
    inner_->setString(key, value);
    tellPage(false);
}

void PersistedStore::flush() {
    inner_->flush();
    tellPage(true);
}

} // namespace app
