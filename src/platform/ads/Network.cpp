/*
 * Gives the game and its tests a handle on the simulated network, whose state lives in a shared
 * NetworkCore. Live networks are kept in a list, and the last one made is what the SDK classes
 * reach through current(). Once attached to a world, input() pumps the core each frame, which
 * delivers the events that are due. The getters copy state out under the core's mutex, and the
 * user's actions are passed on to the core.
 */
#include "platform/ads/Network.h"

#include "platform/engine/World.h"

#include <algorithm>

namespace adsdk {

namespace {

// The constructor calls this before a Network is complete, so the list outlives the static
// fallback, whose destructor still has to remove itself from it.
std::vector<Network*>& liveNetworks() {
    static std::vector<Network*> networks;
    return networks;
}

} // namespace

Network::Network(NetworkConfig config) : core_(std::make_shared<detail::NetworkCore>(std::move(config))) {
    liveNetworks().push_back(this);
}

Network::~Network() {
    // Detaching first takes this object out of the world's systems, so the world holds no pointer
    // to it afterwards.
    detach();
    auto& networks = liveNetworks();
    networks.erase(std::remove(networks.begin(), networks.end(), this), networks.end());
    // Stop the worker first: no job may run while the state goes away.
    core_->shutdown();
}

Network& Network::current() {
    auto& networks = liveNetworks();
    if (!networks.empty()) return *networks.back();
    // The fallback also enters the live list when it is built. A network made later goes behind it
    // and takes over, and the fallback is current again when that one is destroyed.
    static Network fallback;
    return fallback;
}

void Network::attach(eng::World& world) {
    // Leaves the previous world first, so attaching twice does not register the system twice.
    detach();
    world_ = &world;
    core_->attach(&world);
    world.addSystem(this);
}

void Network::detach() {
    // Lets the destructor call this again after an explicit detach().
    if (world_ == nullptr) return;
    world_->removeSystem(this);
    world_ = nullptr;
    core_->attach(nullptr);
}

void Network::input(eng::World&) {
    pump();
}

void Network::pump() {
    core_->pump();
}

NetworkConfig Network::config() const {
    std::lock_guard lock(core_->mutex_);
    return core_->config_;
}

void Network::configure(const NetworkConfig& config) {
    std::lock_guard lock(core_->mutex_);
    core_->config_ = config;
    // Restarting the generator makes later draws repeat from the seed. Loads already requested
    // keep the outcome drawn for them, and queued scripts and recorded requests stay.
    core_->rng_.seed(config.seed);
}

void Network::scriptLoad(AdFormat format, LoadScript script) {
    std::lock_guard lock(core_->mutex_);
    // Scripts queue per format and are used in order, one per load.
    core_->scripts_[static_cast<size_t>(format)].push_back(script);
}

std::vector<LoadRequestRecord> Network::requests() const {
    std::lock_guard lock(core_->mutex_);
    return core_->requests_;
}

std::vector<LoadRequestRecord> Network::requests(AdFormat format) const {
    std::lock_guard lock(core_->mutex_);
    std::vector<LoadRequestRecord> matching;
    for (const LoadRequestRecord& record : core_->requests_) {
        if (record.format == format) matching.push_back(record);
    }
    return matching;
}

int Network::initializeCalls() const {
    std::lock_guard lock(core_->mutex_);
    return core_->initializeCalls_;
}

std::optional<RequestConfiguration> Network::requestConfiguration() const {
    // Empty until the app has set a configuration.
    std::lock_guard lock(core_->mutex_);
    return core_->requestConfiguration_;
}

bool Network::raisesEventsOnMainThread() const {
    std::lock_guard lock(core_->mutex_);
    return core_->raiseOnMainThread_;
}

bool Network::iosAppPauseOnBackground() const {
    std::lock_guard lock(core_->mutex_);
    return core_->iosAppPauseOnBackground_;
}

size_t Network::bannerViewCount() const {
    std::lock_guard lock(core_->mutex_);
    // Hidden banners and those still loading count too.
    return core_->banners_.size();
}

size_t Network::pendingEvents() const {
    return core_->pendingEvents();
}

void Network::screen(ScreenModel& out) const {
    core_->screen(out);
}

void Network::bannerRects(std::vector<ScreenRect>& out) const {
    core_->bannerRects(out);
}

bool Network::fullScreenAdShowing() const {
    std::lock_guard lock(core_->mutex_);
    return core_->showing_.has_value();
}

bool Network::consentFormShowing() const {
    std::lock_guard lock(core_->mutex_);
    return core_->consentFormShown_;
}

bool Network::closeFullScreenAd() {
    return core_->closeFullScreenAd();
}
bool Network::earnReward() {
    return core_->earnReward();
}
bool Network::clickAd() {
    return core_->clickAd();
}
bool Network::answerConsentForm(bool consent) {
    return core_->answerConsentForm(consent);
}
void Network::enterBackground() {
    core_->raiseAppState(AppState::Background);
}
void Network::enterForeground() {
    core_->raiseAppState(AppState::Foreground);
}

} // namespace adsdk
