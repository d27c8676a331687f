/*
 * Holds the simulated network's state and decides what happens to each request. Outcomes are drawn
 * when the request is made, and the dispatcher then gets jobs with a due time, which pump()
 * delivers against the world's clock. Banners live in a list of slots found by id, and at most one
 * full-screen ad occupies `showing_`. The mutex guards this state but is released before event
 * handlers run, so that a handler can call back into the core. Events are posted rather than
 * raised inside the call that causes them.
 */
#include "platform/ads/NetworkCore.h"

#include "platform/ads/BannerView.h"
#include "platform/ads/Consent.h"
#include "platform/ads/FullScreenAds.h"
#include "platform/ads/Network.h"
#include "platform/engine/World.h"
#include "platform/settings/SettingsStore.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace adsdk::detail {

// The generator is seeded from the member because the parameter has been moved from, so `config_`
// must be declared before `rng_`. The constructing thread counts as the main thread from then on.
NetworkCore::NetworkCore(NetworkConfig config)
    : config_(std::move(config)), rng_(config_.seed), mainThread_(std::this_thread::get_id()) {}

double NetworkCore::now() const {
    // Other threads do not touch the world and get the time last read on the main thread, which
    // may lag a little behind.
    if (std::this_thread::get_id() != mainThread_) return lastNow_.load();
    const double time = world_ != nullptr ? world_->time().realtime : 0.0;
    lastNow_.store(time);
    return time;
}

void NetworkCore::post(double latency, Task work, Task deliver) {
    // The latency becomes an absolute due time here, so a job's delay counts from this call and
    // not from the next pump.
    dispatcher_.post(now() + latency, std::move(work), std::move(deliver));
}

void NetworkCore::pump() {
    dispatcher_.pump(now());
}

LoadOutcome NetworkCore::drawLoad(AdFormat format, const std::string& adUnitId) {
    const double at = now();
    std::lock_guard lock(mutex_);
    LoadOutcome outcome;
    outcome.requestId = nextRequestId_++;
    // Recorded before the outcome is known, so refused and unfilled requests appear in the list as
    // well.
    requests_.push_back(LoadRequestRecord{outcome.requestId, format, adUnitId, at});
    auto& script = scripts_[static_cast<size_t>(format)];
    // A scripted load takes no random draws and leaves the generator where it was for the loads
    // after it.
    if (!script.empty()) {
        const LoadScript next = script.front();
        script.pop_front();
        outcome.latency = next.latency;
        outcome.fills = next.fills;
        outcome.error = next.error;
    } else {
        // Always three draws, so one request's outcome never shifts the next one's.
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const double latencyDraw = unit(rng_);
        const double fillDraw = unit(rng_);
        const double kindDraw = unit(rng_);
        // With the default range of 0.3 to 1.5, a draw of 0.5 gives 0.3 + 1.2 * 0.5 = 0.9 seconds.
        outcome.latency = config_.minLatency + (config_.maxLatency - config_.minLatency) * latencyDraw;
        // Draws lie in 0..1 without 1 itself, so a rate of 1 always fills and a rate of 0 never
        // does.
        outcome.fills = fillDraw < config_.fillRate;
        const size_t kinds = config_.failureKinds.size();
        // With three kinds, a draw of 0.7 gives 2.1 and picks index 2. The minimum keeps the index
        // inside the list should rounding reach its end. For an empty list `kinds - 1` wraps to a
        // huge value, `pick` becomes 0, and the next line does not use it.
        const size_t pick = std::min(kinds - 1, static_cast<size_t>(kindDraw * static_cast<double>(kinds)));
        outcome.error = kinds == 0 ? LoadErrorKind::NoFill : config_.failureKinds[pick];
    }
    // No unit, no ad: the request is refused whatever the fill.
    if (adUnitId.empty()) {
        outcome.fills = false;
        outcome.error = LoadErrorKind::InvalidRequest;
    }
    return outcome;
}

double NetworkCore::drawInitLatency() {
    std::lock_guard lock(mutex_);
    // Counts the call for Network::initializeCalls(). The latency is a fixed setting, so no random
    // draw is used up.
    ++initializeCalls_;
    return config_.initLatency;
}

bool NetworkCore::drawShowFailure() {
    std::lock_guard lock(mutex_);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Takes one draw even when the rate is 0. The generator is shared with the loads, so each show
    // that gets this far shifts their later outcomes.
    return unit(rng_) < config_.showFailureRate;
}

ResponseInfo NetworkCore::makeResponse(AdFormat format, uint64_t requestId) const {
    // Built from the arguments alone, so it needs no lock when a `work` job calls it.
    return ResponseInfo{fmt::format("sim-{}-{}", formatName(format), requestId), "SimulatedAdapter"};
}

uint64_t NetworkCore::nextAdId() {
    std::lock_guard lock(mutex_);
    return nextAdId_++;
}

// --- banners --------------------------------------------------------------------------------

AdSize NetworkCore::resolveSize(AdSize size) const {
    // Fixed sizes pass through unchanged, and only adaptive ones are fitted to the screen.
    if (size.type != AdSize::Type::AnchoredAdaptive) return size;
    const eng::Vec2 screen = screenSize();
    const int screenWidth = static_cast<int>(screen.x);
    const int screenHeight = static_cast<int>(screen.y);
    if (size.width == AdSize::kFullWidth || size.width <= 0 || size.width > screenWidth)
        size.width = screenWidth;
    // As the phone SDKs do: about a sixth of the width, 50 to 90 high, never more than 15 % of
    // the screen's height.
    int height = static_cast<int>(std::lround(size.width / 6.4));
    // A width of 480 gives 75, while 320 is raised to 50 and 1280 is cut from 200 to 90.
    height = std::clamp(height, 50, 90);
    // A screen 400 high allows 60. One 200 high would allow 30, but the floor of 32 wins there.
    height = std::min(height, std::max(32, screenHeight * 15 / 100));
    size.height = height;
    size.orientation = screenWidth >= screenHeight ? Orientation::Landscape : Orientation::Portrait;
    return size;
}

uint64_t NetworkCore::createBanner(const std::shared_ptr<BannerView>& view, const std::string& adUnitId,
                                   AdSize size, AdPosition position) {
    std::lock_guard lock(mutex_);
    BannerSlot slot;
    slot.id = nextAdId_++;
    slot.view = view;
    slot.adUnitId = adUnitId;
    slot.size = size;
    slot.position = position;
    banners_.push_back(std::move(slot));
    // The slot was moved into the list, so the id is read from the stored element.
    return banners_.back().id;
}

// Call with the mutex held, and drop the pointer before releasing it: adding or erasing a banner
// can move the slots.
BannerSlot* NetworkCore::findBanner(uint64_t id) {
    auto it =
        std::find_if(banners_.begin(), banners_.end(), [id](const BannerSlot& s) { return s.id == id; });
    return it == banners_.end() ? nullptr : &*it;
}

const BannerSlot* NetworkCore::findBanner(uint64_t id) const {
    auto it =
        std::find_if(banners_.begin(), banners_.end(), [id](const BannerSlot& s) { return s.id == id; });
    return it == banners_.end() ? nullptr : &*it;
}

void NetworkCore::loadBanner(uint64_t id) {
    std::string adUnitId;
    {
        // The unit id is copied out in a block of its own because drawLoad() locks the same mutex.
        std::lock_guard lock(mutex_);
        const BannerSlot* slot = findBanner(id);
        if (slot == nullptr || slot->destroyed) return;
        adUnitId = slot->adUnitId;
    }
    const LoadOutcome outcome = drawLoad(AdFormat::Banner, adUnitId);
    auto response = std::make_shared<ResponseInfo>();
    Task work = [this, response, outcome] { *response = makeResponse(AdFormat::Banner, outcome.requestId); };
    // Looks the banner up again by id, since it may have been destroyed during the latency. In
    // that case nothing is raised.
    Task deliver = [this, id, response, outcome] {
        std::shared_ptr<BannerView> view;
        bool visible = false;
        AdValue paid;
        {
            std::lock_guard lock(mutex_);
            BannerSlot* slot = findBanner(id);
            if (slot == nullptr || slot->destroyed) return;
            // The slot does not own its view. Locking it here keeps the view alive until the last
            // event below has been raised.
            view = slot->view.lock();
            if (!view) return;
            if (outcome.fills) {
                slot->loaded = true;
                slot->visible = true; // a banner shows itself once its ad is in
            }
            paid = AdValue{config_.paidValueMicros, config_.currency, AdValue::Precision::Estimated};
        }
        // A failed reload leaves the slot's flags alone, so a banner that was already showing
        // stays on the screen.
        if (!outcome.fills) {
            view->onBannerAdLoadFailed.raise(makeLoadError(outcome.error));
            return;
        }
        view->response_ = *response;
        view->onBannerAdLoaded.raise();
        {
            // Read again because a handler of the loaded event may just have hidden or destroyed
            // the banner.
            std::lock_guard lock(mutex_);
            const BannerSlot* slot = findBanner(id);
            visible = slot != nullptr && !slot->destroyed && slot->visible;
        }
        // Only a banner that stayed in sight makes an impression.
        if (visible) {
            view->onAdImpressionRecorded.raise();
            view->onAdPaid.raise(paid);
        }
    };
    post(outcome.latency, std::move(work), std::move(deliver));
}

void NetworkCore::setBannerVisible(uint64_t id, bool visible) {
    std::lock_guard lock(mutex_);
    // An unknown id is ignored. A fill sets the flag again, so a banner meant to stay hidden has
    // to be hidden from the loaded event or later.
    if (BannerSlot* slot = findBanner(id)) slot->visible = visible;
}

void NetworkCore::destroyBanner(uint64_t id) {
    std::lock_guard lock(mutex_);
    // Load jobs still queued for this id find no slot and end quietly.
    banners_.erase(
        std::remove_if(banners_.begin(), banners_.end(), [id](const BannerSlot& s) { return s.id == id; }),
        banners_.end());
}

bool NetworkCore::bannerLoaded(uint64_t id) const {
    std::lock_guard lock(mutex_);
    const BannerSlot* slot = findBanner(id);
    return slot != nullptr && slot->loaded;
}

// --- full-screen ads ------------------------------------------------------------------------

void NetworkCore::present(const std::shared_ptr<FullScreenAd>& ad,
                          std::function<void(const Reward&)> onReward) {
    std::string failure;
    if (ad->destroyed_) {
        failure = "The ad has been destroyed.";
    } else if (ad->shown_) {
        failure = "The ad has already been shown.";
    } else {
        std::lock_guard lock(mutex_);
        if (showing_) failure = "Another full screen ad is showing.";
    }
    // Drawn only when nothing else stands in the way, so a refused show does not use up a random
    // number.
    if (failure.empty() && drawShowFailure()) failure = "The ad could not be presented.";
    if (!failure.empty()) {
        AdError error{4, "com.supermarket.simads", failure};
        // The job holds the ad by shared pointer, so the failure can still be reported if the game
        // has let go of it.
        post(0.0, {}, [ad, error] {
            if (!ad->destroyed_) ad->onAdFullScreenContentFailed.raise(error);
        });
        return;
    }
    // Set only after the checks, so an ad that failed to present can be shown again.
    ad->shown_ = true;
    bool pauses = false;
    AdValue paid;
    {
        std::lock_guard lock(mutex_);
        pauses = config_.fullScreenPausesApp && ad->format() != AdFormat::AppOpen;
        // The core now shares ownership, which keeps the ad alive on the screen without the game
        // holding it. Whether it paused the app is stored too, so closing it matches this show
        // even if the configuration changes in between.
        showing_ = ShowingAd{ad, std::move(onReward), false, pauses};
        paid = AdValue{config_.paidValueMicros, config_.currency, AdValue::Precision::Estimated};
    }
    post(0.0, {}, [this, ad, paid, pauses] {
        // An ad destroyed before this job runs raises nothing here, not even the move to the
        // background.
        if (ad->destroyed_) return;
        ad->onAdFullScreenContentOpened.raise();
        ad->onAdImpressionRecorded.raise();
        ad->onAdPaid.raise(paid);
        if (pauses) appStateChanged_.raise(AppState::Background);
    });
}

void NetworkCore::withdraw(const FullScreenAd& ad) {
    bool resume = false;
    {
        std::lock_guard lock(mutex_);
        // Compares addresses, so destroying an ad that is not on the screen cannot take down the
        // one that is.
        if (!showing_ || showing_->ad.get() != &ad) return;
        resume = showing_->pausedApp;
        showing_.reset();
    }
    if (resume) raiseAppState(AppState::Foreground);
}

bool NetworkCore::closeFullScreenAd() {
    std::optional<ShowingAd> closed;
    {
        std::lock_guard lock(mutex_);
        if (!showing_) return false;
        closed = std::move(showing_);
        // Moving from an optional leaves it holding a value, so without the reset the screen would
        // still count as occupied.
        showing_.reset();
    }
    std::shared_ptr<FullScreenAd> ad = closed->ad;
    const bool resume = closed->pausedApp;
    post(0.0, {}, [this, ad, resume] {
        if (!ad->destroyed_) ad->onAdFullScreenContentClosed.raise();
        // Sent even if the ad was destroyed after closing, because the app must still learn that
        // it is in the foreground again.
        if (resume) appStateChanged_.raise(AppState::Foreground);
    });
    return true;
}

bool NetworkCore::earnReward() {
    std::function<void(const Reward&)> onReward;
    std::shared_ptr<FullScreenAd> ad;
    Reward reward;
    {
        std::lock_guard lock(mutex_);
        if (!showing_ || showing_->rewardEarned) return false;
        const AdFormat format = showing_->ad->format();
        if (format != AdFormat::Rewarded && format != AdFormat::RewardedInterstitial) return false;
        // Marked now rather than on delivery, so a second call in the same frame returns false and
        // one show grants one reward.
        showing_->rewardEarned = true;
        onReward = showing_->onReward;
        ad = showing_->ad;
        reward = Reward{config_.rewardType, config_.rewardAmount};
    }
    post(0.0, {}, [ad, onReward, reward] {
        // Destroying the ad before this job runs cancels the reward callback.
        if (!ad->destroyed_ && onReward) onReward(reward);
    });
    return true;
}

bool NetworkCore::clickAd() {
    std::shared_ptr<FullScreenAd> ad;
    std::shared_ptr<BannerView> view;
    {
        std::lock_guard lock(mutex_);
        // A full-screen ad covers the banners and takes the click. Otherwise it goes to the
        // earliest created banner that is loaded, visible and still has a live view.
        if (showing_) {
            ad = showing_->ad;
        } else {
            for (const BannerSlot& slot : banners_) {
                if (slot.destroyed || !slot.loaded || !slot.visible) continue;
                view = slot.view.lock();
                if (view) break;
            }
        }
    }
    if (ad) {
        post(0.0, {}, [ad] {
            if (!ad->destroyed_) ad->onAdClicked.raise();
        });
        return true;
    }
    if (view) {
        post(0.0, {}, [view] {
            if (!view->destroyed_) view->onAdClicked.raise();
        });
        return true;
    }
    return false;
}

// --- app state and consent ------------------------------------------------------------------

void NetworkCore::raiseAppState(AppState state) {
    post(0.0, {}, [this, state] { appStateChanged_.raise(state); });
}

void NetworkCore::showConsentForm(std::function<void(const FormError*)> done) {
    ConsentFormOutcome outcome;
    double latency = 0.0;
    {
        std::lock_guard lock(mutex_);
        outcome = config_.formOutcome;
        latency = config_.consentLatency;
        // The form already up keeps its own callback, and only the newcomer gets an error.
        if (consentFormShown_) {
            post(0.0, {}, [done] {
                const FormError error{2, "A consent form is already showing."};
                if (done) done(&error);
            });
            return;
        }
    }
    switch (outcome) {
    case ConsentFormOutcome::Error:
        post(latency, {}, [done] {
            const FormError error{1, "The consent form could not be loaded."};
            if (done) done(&error);
        });
        return;
    case ConsentFormOutcome::Accept:
    case ConsentFormOutcome::Decline:
        post(latency, {}, [this, done, outcome] {
            // The answer is stored before `done` runs, so the callback can already read the new
            // status.
            finishConsentForm(outcome == ConsentFormOutcome::Accept);
            if (done) done(nullptr);
        });
        return;
    case ConsentFormOutcome::Ask: {
        std::lock_guard lock(mutex_);
        // No job is posted here: the callback waits until answerConsentForm() is called.
        consentFormShown_ = true;
        consentFormDone_ = std::move(done);
        return;
    }
    }
}

void NetworkCore::finishConsentForm(bool consent) {
    // Either answer is a choice the user made: consent is obtained, with or without
    // personalised ads.
    settings::SettingsStore& store = settings::store();
    store.setInt(kConsentStatusKey, static_cast<int32_t>(ConsentStatus::Obtained));
    store.setInt(kConsentPersonalisedKey, consent ? 1 : 0);
    // Flushed once, after both values are set.
    store.flush();
}

bool NetworkCore::answerConsentForm(bool consent) {
    std::function<void(const FormError*)> done;
    {
        std::lock_guard lock(mutex_);
        if (!consentFormShown_) return false;
        // Cleared under the lock, so one form takes one answer and a repeat returns false.
        consentFormShown_ = false;
        done = std::move(consentFormDone_);
        // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
        consentFormDone_ = nullptr;
    }
    finishConsentForm(consent);
    post(0.0, {}, [done] {
        if (done) done(nullptr);
    });
    return true;
}

// --- screen ---------------------------------------------------------------------------------

namespace {
// Where a banner of `size` at `position` sits on a screen of `width` x `height`.
ScreenRect placeBanner(AdSize size, AdPosition position, int screenWidth, int screenHeight) {
    const int w = size.width;
    const int h = size.height;
    // On a 1280 x 720 screen a 320 x 50 banner gets centreX 480 and bottomY 670, so Bottom is
    // {480, 670, 320, 50} and Center starts at y 335.
    const int centreX = (screenWidth - w) / 2;
    const int bottomY = screenHeight - h;
    switch (position) {
    case AdPosition::Top:
        return {centreX, 0, w, h};
    case AdPosition::Bottom:
        return {centreX, bottomY, w, h};
    case AdPosition::TopLeft:
        return {0, 0, w, h};
    case AdPosition::TopRight:
        return {screenWidth - w, 0, w, h};
    case AdPosition::BottomLeft:
        return {0, bottomY, w, h};
    case AdPosition::BottomRight:
        return {screenWidth - w, bottomY, w, h};
    case AdPosition::Center:
        break;
    }
    return {centreX, (screenHeight - h) / 2, w, h};
}
} // namespace

eng::Vec2 NetworkCore::screenSize() const {
    // Without a world a 1280 x 720 screen is assumed, so sizes and placement still work on a
    // detached network.
    return world_ != nullptr ? world_->screenSize() : eng::Vec2(1280.0f, 720.0f);
}

void NetworkCore::bannerRects(std::vector<ScreenRect>& out) const {
    const eng::Vec2 size = screenSize();
    std::lock_guard lock(mutex_);
    out.clear();
    for (const BannerSlot& slot : banners_) {
        // The same test as in screen(). Keep the two in step, or the overlay would avoid other
        // banners than those drawn.
        if (slot.destroyed || !slot.loaded || !slot.visible) continue;
        out.push_back(
            placeBanner(slot.size, slot.position, static_cast<int>(size.x), static_cast<int>(size.y)));
    }
}

void NetworkCore::screen(ScreenModel& out) const {
    const eng::Vec2 size = screenSize();
    std::lock_guard lock(mutex_);
    out.banners.clear();
    for (const BannerSlot& slot : banners_) {
        if (slot.destroyed || !slot.loaded || !slot.visible) continue;
        BannerOnScreen banner;
        banner.viewId = slot.id;
        banner.adUnitId = slot.adUnitId;
        banner.size = slot.size;
        banner.position = slot.position;
        banner.rect =
            placeBanner(slot.size, slot.position, static_cast<int>(size.x), static_cast<int>(size.y));
        out.banners.push_back(std::move(banner));
    }
    out.fullScreenShown = showing_.has_value();
    if (showing_) {
        const AdFormat format = showing_->ad->format();
        out.fullScreen.format = format;
        out.fullScreen.adUnitId = showing_->ad->adUnitId();
        out.fullScreen.rewarded = format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
        out.fullScreen.rewardEarned = showing_->rewardEarned;
    } else {
        // `out` is reused between calls, so the details of an ad that has closed are wiped here.
        out.fullScreen = FullScreenOnScreen{};
    }
    out.consentFormShown = consentFormShown_;
}

// Returns a shared pointer, so the core stays alive for as long as the caller works with it.
std::shared_ptr<NetworkCore> currentCore() {
    return Network::current().core();
}

} // namespace adsdk::detail
