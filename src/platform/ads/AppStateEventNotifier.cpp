/*
 * Registers handlers on the current network core's app state event; a token has meaning only to
 * the core that issued it.
 */
#include "platform/ads/AppStateEventNotifier.h"

#include "platform/ads/NetworkCore.h"

namespace adsdk {

AppStateEventNotifier::Token AppStateEventNotifier::add(std::function<void(AppState)> handler) {
    return detail::currentCore()->appStateChanged_.add(std::move(handler));
}

void AppStateEventNotifier::remove(Token token) {
    detail::currentCore()->appStateChanged_.remove(token);
}

} // namespace adsdk
