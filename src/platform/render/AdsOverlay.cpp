/*
 * Places the simulated ads and their buttons on the screen and decides what a press on them means.
 * pressAds takes its rectangles from layoutAds, so what is laid out and what reacts agree, and
 * both put the consent form before a full-screen ad. Banners take presses only when neither is
 * shown.
 */
#include "platform/render/AdsOverlay.h"

#include <algorithm>
#include <cmath>

namespace render {

ui::Rect bannerRect(const adsdk::BannerOnScreen& banner, eng::Vec2 screen) {
    const adsdk::ScreenRect& r = banner.rect;
    return ui::Rect::fromTopLeft(static_cast<float>(r.x), static_cast<float>(r.y),
                                 static_cast<float>(r.width), static_cast<float>(r.height), screen.y);
}

// Starts from all rows and trims them for each full-width banner at an edge. Rounding goes towards
// drawing more: a bottom banner 45 high at scale 1.5 covers 67.5 rows, so bottom becomes 67 and
// the half-covered row is kept.
ShownRows rowsBesideBanners(const adsdk::ScreenModel& model, eng::Vec2 screen, float scale,
                            int framebufferHeight) {
    ShownRows rows{0, framebufferHeight};
    for (const adsdk::BannerOnScreen& banner : model.banners) {
        const ui::Rect r = bannerRect(banner, screen);
        if (r.min.x > 0.0f || r.max.x < screen.x) continue; // the scene shows beside it
        // A row the banner covers only in part is still drawn.
        if (r.max.y >= screen.y) rows.top = std::min(rows.top, static_cast<int>(std::ceil(r.min.y * scale)));
        if (r.min.y <= 0.0f)
            rows.bottom = std::max(rows.bottom, static_cast<int>(std::floor(r.max.y * scale)));
    }
    // Banners that together cover the full height would cross the limits; this leaves an empty
    // range, not a negative one.
    rows.top = std::max(rows.top, rows.bottom);
    return rows;
}

AdsLayout layoutAds(const adsdk::ScreenModel& model, eng::Vec2 screen) {
    AdsLayout layout;
    const eng::Vec2 centre = screen * 0.5f;
    if (model.consentFormShown) {
        layout.blocking = true;
        // The card is 600 wide at most and 90% of a narrower screen: at a width of 600, half is
        // 270.
        const eng::Vec2 half{std::min(300.0f, screen.x * 0.45f), 150.0f};
        layout.card = ui::Rect{centre - half, centre + half};
        layout.agree = ui::Rect{{centre.x + 20.0f, layout.card.min.y + 24.0f},
                                {centre.x + 220.0f, layout.card.min.y + 84.0f}};
        layout.decline = ui::Rect{{centre.x - 220.0f, layout.card.min.y + 24.0f},
                                  {centre.x - 20.0f, layout.card.min.y + 84.0f}};
    } else if (model.fullScreenShown) {
        layout.blocking = true;
        layout.card = ui::Rect{{0.0f, 0.0f}, screen};
        layout.close = ui::Rect{{screen.x - 84.0f, screen.y - 84.0f}, {screen.x - 20.0f, screen.y - 20.0f}};
        // Without a reward left to earn the rectangle stays at its default, which pressAds
        // recognises by its width.
        if (model.fullScreen.rewarded && !model.fullScreen.rewardEarned)
            layout.reward = ui::Rect{{centre.x - 160.0f, 60.0f}, {centre.x + 160.0f, 130.0f}};
    }
    return layout;
}

AdsPress pressAds(const adsdk::ScreenModel& model, eng::Vec2 screen, eng::Vec2 point) {
    const AdsLayout layout = layoutAds(model, screen);
    if (model.consentFormShown) {
        if (layout.agree.contains(point)) return AdsPress::Agree;
        if (layout.decline.contains(point)) return AdsPress::Decline;
        return AdsPress::Swallowed;
    }
    if (model.fullScreenShown) {
        if (layout.close.contains(point)) return AdsPress::Close;
        if (layout.reward.width() > 0.0f && layout.reward.contains(point)) return AdsPress::Reward;
        return AdsPress::Swallowed;
    }
    // Nothing blocks the screen here, so only a point on a banner is kept from the game.
    for (const adsdk::BannerOnScreen& banner : model.banners) {
        if (bannerRect(banner, screen).contains(point)) return AdsPress::Swallowed;
    }
    return AdsPress::None;
}

} // namespace render
