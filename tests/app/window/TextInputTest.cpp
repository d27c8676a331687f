// Typing a name through SDL's events, as a keyboard with accents gives them: the text input
// events reach the focused field, the stored name and the labels that show it, whole.
#include "SdlHostFixture.h"

#include "game/flow/PrefsKeys.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/settings/SettingsStore.h"
#include "platform/touch/ControlRouter.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TextLabel.h"
#include "scenes/Scenes.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

const std::string kWindow = "Canvas/RegisPnl/Window/";

class TextInputTest : public rendertest::SdlHostFixture {
protected:
    void SetUp() override {
        open(scenes::kMenu);
        if (HasFatalFailure()) return;
        frames(150); // a first run: the registration opens after two seconds
        ASSERT_TRUE(object(kWindow + "NameInput").activeInHierarchy());
    }
    eng::SceneObject& object(const std::string& path) {
        eng::SceneObject* found = host_->world().find(path);
        if (found == nullptr) {
            ADD_FAILURE() << "no " << path;
            return host_->world().createObject("Missing");
        }
        return *found;
    }
    // A left click on the middle of a widget, in window pixels (y down).
    void click(const std::string& path) {
        const ui::Widget* widget = object(path).getComponent<ui::Widget>();
        ASSERT_NE(widget, nullptr) << path;
        const eng::Vec2 at = widget->screenRect().center();
        const eng::Vec2 screen = host_->world().screenSize();
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = static_cast<Sint32>(at.x * 1280.0f / screen.x);
            event.button.y = static_cast<Sint32>((screen.y - at.y) * 720.0f / screen.y);
            pushEvent(event);
            frames(2);
        }
    }
    void typeText(const char* utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
        pushEvent(event);
    }
    void key(SDL_Keycode code) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.sym = code;
            event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            pushEvent(event);
        }
    }
    std::string fieldText(const std::string& path) {
        return object(path).getComponent<ui::InputField>()->text();
    }
    std::string label(const std::string& path) { return object(path).getComponent<ui::TextLabel>()->text; }
};

TEST_F(TextInputTest, AccentedLettersReachTheFieldTheStoreAndTheLabels) {
    click(kWindow + "NameInput");
    ASSERT_TRUE(object(kWindow + "NameInput").getComponent<ui::InputField>()->isFocused());
    // One event a key, as a keyboard layout gives them, and one with a whole composed word.
    for (const char* typed : {"R", "e", "n", "\xC3\xA9"})
        typeText(typed);
    frames(1);
    EXPECT_EQ(fieldText(kWindow + "NameInput"), "Ren\xC3\xA9");
    click(kWindow + "NameOkBtn");
    EXPECT_EQ(label(kWindow + "Display"), "Ren\xC3\xA9");

    click(kWindow + "StoreInput");
    typeText("Caf\xC3\xA9 \xE2\x82\xAC"); // "Café €"
    frames(1);
    key(SDLK_BACKSPACE); // takes the euro sign, all three of its bytes
    frames(1);
    EXPECT_EQ(fieldText(kWindow + "StoreInput"), "Caf\xC3\xA9 ");
    click(kWindow + "StoreOkBtn");
    click(kWindow + "ConfirmBtn");

    EXPECT_EQ(settings::store().getString(prefs::kNamePlayer), "Ren\xC3\xA9");
    EXPECT_EQ(settings::store().getString(prefs::kStoreName), "Caf\xC3\xA9 ");
    EXPECT_EQ(label("Canvas/Profile/PlayerName"), "Ren\xC3\xA9");
}

} // namespace
