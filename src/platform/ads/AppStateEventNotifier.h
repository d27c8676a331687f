#pragma once

#include "platform/ads/AdTypes.h"
#include "platform/ads/Event.h"

namespace adsdk {

// Tells when the app goes to the background and comes back to the foreground: the window
// minimised or unfocused on desktop, the application paused on phones, or a full-screen ad
// covering the game.
class AppStateEventNotifier {
public:
    using Token = Event<AppState>::Token;
    static Token add(std::function<void(AppState)> handler);
    static void remove(Token token);
};

} // namespace adsdk
