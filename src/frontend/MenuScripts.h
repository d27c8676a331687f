#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"

namespace ui {
class TextLabel;
}

// The menu's own controls: the coin balance, the play button with its loading wait, and the
// privacy-policy and rating pages.
class MenuScripts : public eng::Cloneable<MenuScripts, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    static constexpr double kPlayLoadingSeconds = 5.0;

    eng::ObjectRef LoadingPnl;
    eng::Ref<ui::TextLabel> coins;

    // Shows the stored balance in `coins`.
    void start() override;

    // Shows the loading panel, then loads the shop kPlayLoadingSeconds of game time later.
    void PlayBtns();
    // Opens the configured rating page (nothing while none is configured).
    void RateUs();
    // Opens the configured privacy-policy page.
    void Privacybtn();

private:
    eng::Sequence loadShopAfterWait();
};
