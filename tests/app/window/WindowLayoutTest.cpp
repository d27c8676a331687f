// The window as a player meets it: its real size after F11 where no window manager grants the
// request, and the way arrow as drawn on the screen.
#include "WindowFixture.h"

#include "game/flow/MySuperMarketGameManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/PlayerPose.h"
#include "platform/render/PixelChecks.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "scenes/Scenes.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace rendertest {

namespace {

void pressKey(SDL_Keycode code) {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = code;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        SDL_PushEvent(&event);
    }
}

} // namespace

// Without a window manager (as under Xvfb) nothing acts on a full-screen request: F11 makes the
// window itself cover the display, and the game draws and lays out for the window it has.
TEST_P(WindowFixture, F11CoversTheDisplayWithoutAWindowManager) {
    openGame(GetParam(), scenes::kShop);
    if (!session_) return;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
    SDL_SetWindowSize(window, 1000, 560);
    play(10);
    ASSERT_EQ(session_->framebufferWidth(), 1000.0f);
    ASSERT_EQ(session_->framebufferHeight(), 560.0f);
    struct Press {
        const char* trace;
        int width, height;
    };
    const std::string context = GetParam() ? "-gles" : "";
    for (const Press press :
         {Press{"full screen asked", display.w, display.h}, Press{"full screen left", 1000, 560}}) {
        SCOPED_TRACE(press.trace);
        pressKey(SDLK_F11);
        play(10);
        EXPECT_EQ(session_->framebufferWidth(), static_cast<float>(press.width));
        EXPECT_EQ(session_->framebufferHeight(), static_cast<float>(press.height));
        const eng::Vec2 layout = host_->world().screenSize();
        EXPECT_NEAR(layout.x / layout.y, static_cast<float>(press.width) / static_cast<float>(press.height),
                    1e-3f);
        const render::Pixels pixels = shot(std::string("f11-") + std::to_string(press.width) + context);
        EXPECT_EQ(pixels.width, press.width);
        EXPECT_EQ(pixels.height, press.height);
        // Drawn, not a cleared frame: the shop and its widgets give the picture many colours.
        EXPECT_GT(distinctColours(pixels), 50);
    }
}

// With the laptop's spot behind the player, the way arrow on the screen points down: its tip
// (narrow) at the bottom, its stem (wide) at the top.
TEST_P(WindowFixture, TheWayArrowPointsDownForATargetBehind) {
    openGame(GetParam(), scenes::kShop);
    if (!session_) return;
    eng::World& world = host_->world();
    auto* manager = world.findComponent<MySuperMarketGameManager>();
    ASSERT_NE(manager, nullptr);
    eng::SceneObject* player = world.findWithTag("Player");
    ASSERT_NE(player, nullptr);
    play(5);
    world.sendMessage(manager->object(), "Destination"); // as "Show way" does
    // In the shop, the laptop ahead along +z; the player faces the door.
    fpkit::placePlayer(*player, {0.0f, 0.0f, 1.0f}, 180.0f);
    play(3);
    eng::SceneObject* arrowObject = world.find("Canvas/DestinationIndicator/Arrow");
    ASSERT_NE(arrowObject, nullptr);
    auto* arrow = arrowObject->getComponent<ui::Image>();
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->visible()) << "the target is behind: the arrow shows";
    arrow->color = ui::Color{1.0f, 0.0f, 1.0f, 1.0f}; // a colour nothing else has
    const render::Pixels pixels = shot(std::string("way-arrow-behind") + (GetParam() ? "-gles" : ""));
    const float scale = static_cast<float>(pixels.height) / render::kLayoutHeight;
    const ui::Rect r = arrow->screenRect();
    const int x0 = static_cast<int>(r.min.x * scale), x1 = static_cast<int>(r.max.x * scale);
    const int top = static_cast<int>((render::kLayoutHeight - r.max.y) * scale);
    const int bottom = static_cast<int>((render::kLayoutHeight - r.min.y) * scale);
    const auto widthOfRow = [&](int y) {
        int n = 0;
        for (int x = std::max(0, x0); x < std::min(pixels.width, x1); ++x) {
            const uint8_t* p = &pixels.rgba[(static_cast<size_t>(y) * pixels.width + x) * 4];
            n += p[0] > 200 && p[1] < 60 && p[2] > 200 ? 1 : 0;
        }
        return n;
    };
    int first = -1, last = -1;
    for (int y = std::max(0, top); y < std::min(pixels.height, bottom); ++y) {
        if (widthOfRow(y) == 0) continue;
        if (first < 0) first = y;
        last = y;
    }
    ASSERT_GE(first, 0) << "no arrow on the screen";
    // Rows next to the ends: the stem is a third of the arrow wide, the tip a point.
    EXPECT_GT(widthOfRow(first + 1), 3 * widthOfRow(last - 1)) << "the arrow's tip is not at the bottom";
}

// The soda bill's pad of value buttons hangs on the register's screen, a turned world object:
// it is drawn flat over the view, where its buttons take presses.
TEST_P(WindowFixture, TheSodaBillsValueButtonsAreDrawnWhereTheyArePressed) {
    openGame(GetParam(), scenes::kShop);
    if (!session_) return;
    eng::World& world = host_->world();
    auto* manager = world.findComponent<MySuperMarketGameManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->Original_sodacash_screen && manager->Sodacan_billcurrency_panel);
    play(5);
    manager->Original_sodacash_screen->setActive(true);
    manager->Sodacan_billcurrency_panel->setActive(true);
    eng::SceneObject* padObject = manager->Sodacan_billcurrency_panel->findChild("Bill_buttons");
    ASSERT_NE(padObject, nullptr);
    auto* pad = padObject->getComponent<ui::Panel>();
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(pad->visible());
    pad->color = ui::Color{1.0f, 0.0f, 1.0f, 1.0f}; // a colour nothing else has
    const render::Pixels pixels = shot(std::string("soda-bill-pad") + (GetParam() ? "-gles" : ""));
    const float scale = static_cast<float>(pixels.height) / render::kLayoutHeight;
    const ui::Rect r = pad->screenRect();
    size_t magenta = 0, inside = 0;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            const uint8_t* p = &pixels.rgba[(static_cast<size_t>(y) * pixels.width + x) * 4];
            if (!(p[0] > 200 && p[1] < 60 && p[2] > 200)) continue;
            ++magenta;
            const eng::Vec2 layout{(static_cast<float>(x) + 0.5f) / scale,
                                   render::kLayoutHeight - (static_cast<float>(y) + 0.5f) / scale};
            inside += r.contains(layout) ? 1 : 0;
        }
    }
    // The pad's free area between its buttons: a good part of its rectangle, and nothing outside.
    const float area = r.width() * r.height() * scale * scale;
    EXPECT_GT(static_cast<float>(magenta), area * 0.2f) << "the pad is not drawn";
    EXPECT_EQ(inside, magenta) << "the pad is drawn away from where it is pressed";
}

} // namespace rendertest
