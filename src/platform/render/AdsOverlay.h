#pragma once

#include "platform/ads/ScreenModel.h"
#include "platform/engine/MathTypes.h"
#include "platform/ui/Rect.h"

namespace render {

// Where the simulated ads' own controls sit on the screen (layout pixels, origin bottom left):
// the close button of a full-screen ad and the two answers of the consent form.
struct AdsLayout {
    bool blocking = false; // a full-screen ad or the consent form covers the game
    ui::Rect card;         // the ad's or the form's card
    ui::Rect close;
    ui::Rect reward; // "watch to the end" on rewarded ads
    ui::Rect agree;
    ui::Rect decline;
};

AdsLayout layoutAds(const adsdk::ScreenModel& model, eng::Vec2 screen);

// A banner's rectangle in layout pixels, origin bottom left.
ui::Rect bannerRect(const adsdk::BannerOnScreen& banner, eng::Vec2 screen);

// The framebuffer rows (counted from the bottom, `top` excluded) that no banner hides: a banner
// across the whole width at the top or the bottom edge is opaque, and the scene under it need
// not be drawn. `scale` is framebuffer pixels per layout pixel.
struct ShownRows {
    int bottom = 0, top = 0;
};
ShownRows rowsBesideBanners(const adsdk::ScreenModel& model, eng::Vec2 screen, float scale,
                            int framebufferHeight);

enum class AdsPress { None, Close, Reward, Agree, Decline, Swallowed };

// What a press at `point` does to the ads on the screen; Swallowed when a covering ad takes
// it without acting, None when the press goes on to the game.
AdsPress pressAds(const adsdk::ScreenModel& model, eng::Vec2 screen, eng::Vec2 point);

} // namespace render
