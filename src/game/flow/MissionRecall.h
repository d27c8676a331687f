#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"

// Brings the mission panel back after it was put away (its OK, or the counter while a customer
// is served): with the current mission text, whole, and its OK, without running the mission's
// step again. While the panel is away the recall button shows. While `stepsAsideFor` shows (the
// pause panel, whose title would lie over the text) the panel is put away, and it comes back
// when that goes.
class MissionRecall : public eng::Cloneable<MissionRecall, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    eng::ObjectRef panel;
    eng::ObjectRef recallButton;
    eng::ObjectRef stepsAsideFor;

    void update() override;

    // The panel shows the current mission text again; nothing when it shows already.
    void Recall();

private:
    bool asideForOther_ = false;
};
