#include "app/web/PersistedStore.h"

#include <emscripten.h>

namespace app {

void PersistedStore::flush() {
    inner_->flush();
    // The page copies the mounted folder to IndexedDB; a copy asked for while one runs follows it.
    EM_ASM({
        if (Module['supermarketPage']) Module['supermarketPage'].persist();
    });
}

} // namespace app
