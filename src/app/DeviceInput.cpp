/*
 * Feeds SDL events to the game, live or from a replay. beginFrame advances the frame count that
 * pump uses to stamp recorded events and to release replayed ones, so it sets the pace of both.
 * handle offers an event to devices_ first and passes what that does not recognise to sdl_.
 */
#include "app/DeviceInput.h"

#include "app/Recording.h"
#include "platform/ads/Network.h"
#include "platform/engine/World.h"
#include "platform/settings/PlayerSettings.h"

#include <SDL.h>

namespace app {

DeviceInput::DeviceInput(eng::World& world) : world_(world), router_(world), sdl_(world, router_) {
    sdl_.setAds(&adsdk::Network::current(), &ads_);
}

DeviceInput::~DeviceInput() = default;

void DeviceInput::beginFrame(float dt) {
    // Read every frame, so a changed setting takes effect at the next one.
    if (const auto* chosen = world_.service<settings::PlayerSettings>()) {
        router_.lookScale = chosen->lookSensitivity;
        router_.invertLook = chosen->invertLook;
    }
    router_.beginFrame(dt);
    ++frames_;
}

render::SdlInput::Result DeviceInput::handle(const SDL_Event& event) {
    using Result = render::SdlInput::Result;
    const input::DeviceEvent device = devices_.translate(event);
    if (device.kind == input::DeviceEvent::Kind::None) return sdl_.handle(event);
    // Window commands come from the press alone; the release goes on to the router like other
    // device input.
    const input::WindowCommand command =
        device.down && device.binding != nullptr ? device.binding->window : input::WindowCommand::None;
    if (command == input::WindowCommand::ToggleFullscreen) return Result::ToggleFullscreen;
    if (command == input::WindowCommand::Screenshot) return Result::Screenshot;
    router_.handle(device);
    return Result::Handled;
}

void DeviceInput::pump(const std::function<void(render::SdlInput::Result)>& onResult) {
    adsdk::Network::current().screen(ads_);
    // What the last frame opened (a panel, the laptop) lets the pointer go before the new
    // clicks are read, so that they land where the player sees them.
    sdl_.syncPointer();
    auto read = [&](const SDL_Event& event) {
        const render::SdlInput::Result result = handle(event);
        if (result != render::SdlInput::Result::Handled && onResult) onResult(result);
    };
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // During a replay, live events are still drained but dropped, except for quitting.
        if (replay_ == nullptr) {
            if (recorder_ != nullptr) recorder_->record(frames_, event);
            read(event);
        } else if (event.type == SDL_QUIT) {
            read(event);
        }
    }
    if (replay_ != nullptr) {
        // At frame 10, events stamped 9 and 10 are read now and one stamped 11 waits.
        for (const StampedEvent* next = replay_->peek(); next != nullptr && next->frame <= frames_;
             next = replay_->peek()) {
            read(next->event);
            replay_->pop();
        }
    }
    sdl_.syncTextInput();
    sdl_.syncPointer();
}

} // namespace app
