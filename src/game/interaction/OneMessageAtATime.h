#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"

#include <vector>

// Sits on a message that shares its place on the screen with `others`: each time its object is
// shown, the others hide, so that a newer message replaces the older instead of being drawn
// over it. It also goes while `goesAwayFor` shows (the pause panel, whose title would lie over
// it, and under which the game's time that would hide it stands still).
class OneMessageAtATime : public eng::Cloneable<OneMessageAtATime, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    std::vector<eng::ObjectRef> others;
    eng::ObjectRef goesAwayFor;

    void onEnable() override;
    void update() override;
};

// Lets every one of `messages` replace the others when it shows, and go while `goesAwayFor`
// shows.
void showOneMessageAtATime(const std::vector<eng::SceneObject*>& messages, eng::ObjectRef goesAwayFor);
