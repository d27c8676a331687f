/*
 * Gives the game a handle on a banner in the network core and passes its requests on under the id
 * the core assigned. The core is held weakly, so a view does not keep it alive, and requests made
 * once it is gone do nothing. Destruction is final: destroyed_ is never cleared, and loading,
 * showing and hiding return early from then on.
 */
#include "platform/ads/BannerView.h"

#include "platform/ads/NetworkCore.h"

#include <fmt/format.h>

namespace adsdk {

namespace {
const char* positionName(AdPosition position) {
    switch (position) {
    case AdPosition::Top:
        return "Top";
    case AdPosition::Bottom:
        return "Bottom";
    case AdPosition::TopLeft:
        return "TopLeft";
    case AdPosition::TopRight:
        return "TopRight";
    case AdPosition::BottomLeft:
        return "BottomLeft";
    case AdPosition::BottomRight:
        return "BottomRight";
    case AdPosition::Center:
        return "Center";
    }
    return "Top";
}
} // namespace

std::shared_ptr<BannerView> BannerView::create(std::string adUnitId, AdSize size, AdPosition position) {
    std::shared_ptr<detail::NetworkCore> core = detail::currentCore();
    auto view = std::make_shared<BannerView>(core, std::move(adUnitId), position);
    // Resolved before createBanner, so the core is given the same worked-out size that adSize()
    // reports.
    view->size_ = core->resolveSize(size);
    view->id_ = core->createBanner(view, view->adUnitId_, view->size_, position);
    return view;
}

BannerView::BannerView(std::weak_ptr<detail::NetworkCore> network, std::string adUnitId, AdPosition position)
    : network_(std::move(network)), adUnitId_(std::move(adUnitId)), position_(position) {}

BannerView::~BannerView() {
    // Does nothing if the view was already destroyed by hand, so the core is not told twice.
    destroy();
}

void BannerView::loadAd(const AdRequest&) {
    if (destroyed_) return;
    if (auto core = network_.lock()) core->loadBanner(id_);
}

void BannerView::show() {
    if (destroyed_) return;
    if (auto core = network_.lock()) core->setBannerVisible(id_, true);
}

void BannerView::hide() {
    if (destroyed_) return;
    if (auto core = network_.lock()) core->setBannerVisible(id_, false);
}

void BannerView::destroy() {
    if (destroyed_) return;
    // Set before the core is called, so a call back into this view from there returns at once.
    destroyed_ = true;
    if (auto core = network_.lock()) core->destroyBanner(id_);
}

bool BannerView::isLoaded() const {
    if (destroyed_) return false;
    auto core = network_.lock();
    return core && core->bannerLoaded(id_);
}

std::string BannerView::toString() const {
    // Uses the view's own fields only, so it also works after destroy().
    return fmt::format("BannerView({}, {}, {} at {}{})", id_, adUnitId_, size_.toString(),
                       positionName(position_), destroyed_ ? ", destroyed" : "");
}

} // namespace adsdk
