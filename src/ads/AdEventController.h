#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/ui/Event.h"

// Runs the scene's event lists when its object becomes active or inactive, and offers banner
// operations for those lists to call. The lists are listed to scripts and copies under the
// names "onEnable" and "onDisable".
class AdEventController : public eng::Cloneable<AdEventController, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    ui::Event<> onEnableEvent;
    ui::Event<> onDisableEvent;

    void onEnable() override;
    void onDisable() override;

    void Show_SimpleBanner_Top();
    void Show_SimpleBanner_TopRight();
    void Show_SimpleBanner_TopLeft();
    void Hide_SimpleBanner_Top();
    void Hide_SimpleBanner_TopRight();
    void Hide_SimpleBanner_TopLeft();
    void Show_MrectBanner_BottomLeft();
    void Hide_MrectBanner_BottomLeft();
};
