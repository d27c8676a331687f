#pragma once

#include <string>

namespace render {

// A phone's browser shows its on-screen keyboard only for a text entry of the page itself, so
// while a text field of the game has the focus the page holds the focus in an unseen entry of
// its own (web/page.js), which starts from the field's text.
void showPageKeyboard(const std::string& text);
void hidePageKeyboard();

} // namespace render
