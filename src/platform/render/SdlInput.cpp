#include "platform/render/SdlInput.h"

#include "platform/ads/Network.h"
#include "platform/engine/World.h"
#include "platform/render/AdsOverlay.h"
#include "platform/touch/ControlRouter.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/InputField.h"
#if defined(__EMSCRIPTEN__)
#include "platform/render/web/PageKeyboard.h"
#endif

#include <SDL.h>

namespace render {

namespace {

// SDL's finger ids are 64-bit; the game's are ints. Fold them, staying clear of the mouse's.
int fingerId(SDL_FingerID id) {
    // The mask keeps 30 bits, so the result is never negative. Down, motion and up must all go
    // through this function for the router to see one finger.
    return static_cast<int>(static_cast<uint64_t>(id) & 0x3FFFFFFFu);
}

} // namespace

SdlInput::SdlInput(eng::World& world, touch::ControlRouter& router) : world_(world), router_(router) {
    router_.onPointerRelease([](void* self) { static_cast<SdlInput*>(self)->releasePointer(); }, this);
}

SdlInput::~SdlInput() {
    router_.onPointerRelease(nullptr, nullptr);
    if (textInput_) SDL_StopTextInput();
}

void SdlInput::setGeometry(eng::Vec2 windowSize, eng::Vec2 layoutSize) {
    windowSize_ = windowSize;
    layoutSize_ = layoutSize;
}

// Both pointers are kept, not owned, and must outlive their use here. Null for either sends every
// press to the game.
void SdlInput::setAds(adsdk::Network* network, const adsdk::ScreenModel* screen) {
    network_ = network;
    screen_ = screen;
}

eng::Vec2 SdlInput::toLayout(eng::Vec2 p) const {
    // Before a size is known the point passes through unchanged, which avoids dividing by zero.
    if (windowSize_.x <= 0.0f || windowSize_.y <= 0.0f) return p;
    // In an 800 × 600 window with a 1600 × 1200 layout, (200, 150) becomes (400, 900): a quarter
    // across, three quarters up.
    return {p.x / windowSize_.x * layoutSize_.x, (1.0f - p.y / windowSize_.y) * layoutSize_.y};
}

// SDL gives finger positions as fractions of the window, so the window size is not needed.
eng::Vec2 SdlInput::fingerToLayout(float x, float y) const {
    return {x * layoutSize_.x, (1.0f - y) * layoutSize_.y};
}

// True means that the press is used up and must not reach the game. That includes Swallowed, where
// there is nothing to do but the controls beneath must not react.
bool SdlInput::pressAds(eng::Vec2 point) {
    if (network_ == nullptr || screen_ == nullptr) return false;
    switch (render::pressAds(*screen_, layoutSize_, point)) {
    case AdsPress::None:
        return false;
    case AdsPress::Close:
        network_->closeFullScreenAd();
        return true;
    case AdsPress::Reward:
        network_->earnReward();
        return true;
    case AdsPress::Agree:
        network_->answerConsentForm(true);
        return true;
    case AdsPress::Decline:
        network_->answerConsentForm(false);
        return true;
    case AdsPress::Swallowed:
        return true;
    }
    return false;
}

SdlInput::Result SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        return Result::Quit;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break; // fingers come as finger events
        mouseInside_ = true;
        if (captured_) {
            router_.useDevice(touch::InputDevice::KeyboardMouse);
            // SDL's y runs down the screen; the view's upwards.
            router_.turnBy({static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)});
            break;
        }
        pointer_ = toLayout({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        router_.mouseMove(pointer_);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
        router_.useDevice(touch::InputDevice::KeyboardMouse);
        mouseButton(event.type == SDL_MOUSEBUTTONDOWN,
                    toLayout({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
        break;
    case SDL_FINGERDOWN: {
        router_.useDevice(touch::InputDevice::Touch);
        const eng::Vec2 p = fingerToLayout(event.tfinger.x, event.tfinger.y);
        if (!pressAds(p)) router_.fingerDown(fingerId(event.tfinger.fingerId), p);
        break;
    }
    case SDL_FINGERMOTION:
        router_.fingerMove(fingerId(event.tfinger.fingerId),
                           fingerToLayout(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP:
        router_.fingerUp(fingerId(event.tfinger.fingerId), fingerToLayout(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_WINDOWEVENT:
        // A window closed earlier in the process can leave its last events in the queue (its
        // hiding above all, which would send the next window's game to the background). Events
        // that name no window (pushed by a driver without one) are the game's own.
        if (event.window.windowID != 0 && SDL_GetWindowFromID(event.window.windowID) == nullptr) break;
        if (event.window.event == SDL_WINDOWEVENT_LEAVE) mouseInside_ = false;
        // Another window taking the keyboard counts as leaving the game, as hiding it does.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            event.window.event == SDL_WINDOWEVENT_HIDDEN || event.window.event == SDL_WINDOWEVENT_MINIMIZED)
            toBackground();
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
            event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED)
            toForeground();
        break;
    default:
        break;
    }
    return Result::Handled;
}

void SdlInput::toBackground() {
    // Hiding and minimizing can both be reported for one departure; the flag lets just the first
    // through, so the pause is pressed and the network told once.
    if (background_) return;
    background_ = true;
    // As a phone game does when the player leaves it: the shop pauses, and the ads see it.
    releasePointer();
    router_.releaseAll();
    router_.pressAction(touch::Action::Pause);
    if (network_ != nullptr) network_->enterBackground();
}

void SdlInput::toForeground() {
    if (!background_) return; // the first showing of the window is no return
    background_ = false;
    // Just the network hears of the return. The pause asked for by toBackground() is not lifted
    // here.
    if (network_ != nullptr) network_->enterForeground();
}

void SdlInput::mouseButton(bool down, eng::Vec2 point) {
    if (captured_) {
        // The aim is the centre of the view, wherever the hidden pointer is.
        pointer_ = layoutSize_ * 0.5f;
    } else {
        pointer_ = point;
    }
    if (!down) {
        router_.mouseUp(pointer_);
        return;
    }
    if (pressAds(pointer_)) return;
    // The aim's prompt (pick up, place) is what a captured click does: the player clicks what
    // the reticle rests on, and the prompt says that this is what it will do.
    if (captured_ && router_.pressPromptAtAim()) return;
    if (!captured_ && ui::hitTest(world_, pointer_) == nullptr && router_.firstPersonShown() &&
        world_.time().timeScale > 0.0f) {
        // The click that takes the pointer does nothing else.
        capturePointer();
        return;
    }
    router_.mouseDown(pointer_);
}

void SdlInput::capturePointer() {
    captured_ = true;
    pointer_ = layoutSize_ * 0.5f;
    // Without SDL video the captured state is still kept, and just the call that needs a window
    // system is left out.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_SetRelativeMouseMode(SDL_TRUE);
}

// Does nothing when the mouse is not captured, so callers need not check. The router gets a mouse
// up at the aim, because a button still held would otherwise stay pressed at a point the pointer
// is about to leave.
void SdlInput::releasePointer() {
    if (!captured_) return;
    captured_ = false;
    router_.mouseUp(pointer_);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    SDL_SetRelativeMouseMode(SDL_FALSE);
    // The pointer comes back where the aim was.
    if (SDL_Window* window = SDL_GetMouseFocus()) {
        // Half the window size and not pointer_, since SDL wants window coordinates. Both name the
        // same spot, the centre.
        SDL_WarpMouseInWindow(window, static_cast<int>(windowSize_.x * 0.5f),
                              static_cast<int>(windowSize_.y * 0.5f));
    }
}

// Lets go of a captured mouse as soon as something other than the first-person view needs it. It
// does not capture again; that takes a new click.
void SdlInput::syncPointer() {
    if (!captured_) return;
    // A full-screen ad or the consent form wants its buttons pressed, as every panel does.
    const bool adShown = screen_ != nullptr && (screen_->fullScreenShown || screen_->consentFormShown);
    if (adShown || !router_.firstPersonShown()) releasePointer();
}

// Compares the focused field with the state last set and acts on a difference, so repeated calls
// cost little and do not restart the text entry.
void SdlInput::syncTextInput() {
    const ui::InputField* field = ui::focusedInputField(world_);
#if defined(__EMSCRIPTEN__)
    // The page's own entry follows the focus, starting from the text of each newly focused field.
    if (field != pageKeyboardField_) {
        // The comparison is by field, not by whether one is focused: moving straight from one
        // field to another shows the keyboard again with the new text, while the SDL part below
        // sees no change.
        if (field != nullptr) {
            showPageKeyboard(field->text());
        } else {
            hidePageKeyboard();
        }
        pageKeyboardField_ = field;
    }
#endif
    const bool wanted = field != nullptr;
    if (wanted == textInput_) return;
    textInput_ = wanted;
    if (wanted) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

} // namespace render
