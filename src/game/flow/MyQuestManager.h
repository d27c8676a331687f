#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"

#include <string>

namespace ui {
class TextLabel;
}

// Holds the current mission text and the mission target, and writes the text into the
// mission label.
class MyQuestManager : public eng::Cloneable<MyQuestManager, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    static MyQuestManager* ins;

    std::string quest_;
    eng::ObjectRef currentQuestPosition;
    eng::Ref<ui::TextLabel> questTextDisplay;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void UpdateUI();
    void UpdateQuest(const std::string& text);
    void UpdateQuestPosition(eng::ObjectRef target);
};
