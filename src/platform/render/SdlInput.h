#pragma once

#include "platform/engine/Math.h"

union SDL_Event;

namespace eng {
class World;
}
namespace ui {
class InputField;
}
namespace touch {
class ControlRouter;
}
namespace adsdk {
class Network;
struct ScreenModel;
} // namespace adsdk

namespace render {

// Turns SDL's events into the game's input: mouse and fingers go to the control router (and so
// to the widgets, the on-screen controls and the game's taps), presses on the simulated ads' own
// buttons to the ad network, the window's focus to the app's background and foreground. Keys,
// text and game pads never come here: the input layer translates them (input::SdlDevices).
class SdlInput {
public:
    SdlInput(eng::World& world, touch::ControlRouter& router);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // How window coordinates map to layout pixels: the window's size in screen coordinates
    // (mouse events) and the layout screen's size.
    void setGeometry(eng::Vec2 windowSize, eng::Vec2 layoutSize);
    void setAds(adsdk::Network* network, const adsdk::ScreenModel* screen);

    enum class Result { Handled, Quit, ToggleFullscreen, Screenshot };
    Result handle(const SDL_Event& event);

    // Keeps the platform's text input (and the on-screen keyboard on phones) open exactly while
    // a text field has the focus.
    void syncTextInput();
    // Lets the captured pointer go when the game no longer shows its first-person controls (a
    // panel or the laptop wants the pointer). Run after every batch of events.
    void syncPointer();

    // The desktop first-person pointer: a click on the game's view captures the mouse (SDL's
    // relative mode), its motion then turns the view and a click taps at the screen centre,
    // the aim. Esc, a lost focus and every panel that hides the controls release it.
    bool pointerCaptured() const { return captured_; }
    void releasePointer();

    eng::Vec2 pointer() const { return pointer_; }
    bool mouseInside() const { return mouseInside_; }
    eng::Vec2 toLayout(eng::Vec2 windowPoint) const;
    eng::Vec2 fingerToLayout(float x, float y) const;

private:
    bool pressAds(eng::Vec2 point);
    // A window that lost the focus, or is hidden or minimised (a hidden browser tab), is the app
    // in the background; it comes back to the foreground with the focus or when shown again.
    void toBackground();
    void toForeground();
    void mouseButton(bool down, eng::Vec2 point);
    void capturePointer();

    eng::World& world_;
    touch::ControlRouter& router_;
    adsdk::Network* network_ = nullptr;
    const adsdk::ScreenModel* screen_ = nullptr;
    eng::Vec2 windowSize_{1280.0f, 720.0f};
    eng::Vec2 layoutSize_{1280.0f, 720.0f};
    eng::Vec2 pointer_{-1.0f};
    bool mouseInside_ = false;
    bool background_ = false;
    bool textInput_ = false;
#if defined(__EMSCRIPTEN__)
    // The field that had the focus at the last sync: compared, never read through.
    const ui::InputField* pageKeyboardField_ = nullptr;
#endif
    bool captured_ = false;
};

} // namespace render
