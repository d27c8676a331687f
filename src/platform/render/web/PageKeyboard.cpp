/*
 * Passes show and hide requests for the on-screen keyboard to the page's JavaScript object, doing
 * nothing when the page has set none.
 */
#include "platform/render/web/PageKeyboard.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, pageKeyboard, (int shown, const char* text), {
    const page = Module['supermarketPage'];
    if (page) page.keyboard(shown !== 0, UTF8ToString(text));
});
// clang-format on

} // namespace

namespace render {

void showPageKeyboard(const std::string& text) {
    pageKeyboard(1, text.c_str());
}

void hidePageKeyboard() {
    pageKeyboard(0, "");
}

} // namespace render
