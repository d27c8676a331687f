/*
 * Forwards the SDK's process-wide calls to the core of the current network. Initialisation is
 * posted like a load, with one job filling the adapter status and a second handing it to the
 * caller. The setters write straight into the core under its mutex, so a setting belongs to the
 * network that was current at the time of the call and does not follow to a later one.
 */
#include "platform/ads/MobileAds.h"

#include "platform/ads/NetworkCore.h"

#include <memory>

namespace adsdk {

void MobileAds::initialize(InitCallback done) {
    std::shared_ptr<detail::NetworkCore> core = detail::currentCore();
    // This also counts the call, and it takes the core's mutex itself, so it stays outside the
    // locked block below.
    const double latency = core->drawInitLatency();
    bool withStatus = true;
    {
        std::lock_guard lock(core->mutex_);
        withStatus = core->config_.initWithStatus;
    }
    auto status = std::make_shared<InitializationStatus>();
    auto work = [status, withStatus] {
        if (withStatus) status->adapters["SimulatedAdapter"] = {AdapterStatus::State::Ready, "Ready", 12};
    };
    auto deliver = [status, withStatus, done = std::move(done)] {
        // The status belongs to this job, so a callback that needs it later must copy it.
        if (done) done(withStatus ? status.get() : nullptr);
    };
    core->post(latency, std::move(work), std::move(deliver));
}

void MobileAds::setRaiseAdEventsOnMainThread(bool onMainThread) {
    std::shared_ptr<detail::NetworkCore> core = detail::currentCore();
    std::lock_guard lock(core->mutex_);
    core->raiseOnMainThread_ = onMainThread;
}

void MobileAds::setIosAppPauseOnBackground(bool pause) {
    std::shared_ptr<detail::NetworkCore> core = detail::currentCore();
    std::lock_guard lock(core->mutex_);
    core->iosAppPauseOnBackground_ = pause;
}

void MobileAds::setRequestConfiguration(const RequestConfiguration& configuration) {
    std::shared_ptr<detail::NetworkCore> core = detail::currentCore();
    std::lock_guard lock(core->mutex_);
    core->requestConfiguration_ = configuration;
}

} // namespace adsdk
