/*
 * Keeps the mission panel, the panel it gives way to and the recall button in step, by polling
 * them each frame. update() hides the mission panel and remembers having done so; once the other
 * panel has gone, that memory leads to Recall(). Recall() is also exposed as an operation and
 * refreshes the text through the quest manager before it shows the OK button.
 */
#include "game/flow/MissionRecall.h"

#include "game/flow/MyQuestManager.h"
#include "game/flow/MyUiTypeWritter.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"

const eng::ClassInfo& MissionRecall::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<MissionRecall>("MissionRecall")
                                           .operation<&MissionRecall::Recall>("Recall")
                                           .field<&MissionRecall::panel>("panel")
                                           .field<&MissionRecall::recallButton>("recallButton")
                                           .field<&MissionRecall::stepsAsideFor>("stepsAsideFor");
    return info;
}

void MissionRecall::Recall() {
    eng::SceneObject* shown = panel.get();
    if (shown == nullptr || shown->activeSelf()) return;
    shown->setActive(true);
    // A typing cut short when the panel went away left the label part-typed and its OK hidden.
    if (MyQuestManager* quest = MyQuestManager::ins) quest->UpdateUI();
    if (MyUiTypeWritter* typewriter = MyUiTypeWritter::ins) {
        if (ui::Button* ok = typewriter->myButton.get()) ok->object().setActive(true);
    }
}

void MissionRecall::update() {
    eng::SceneObject* shown = panel.get();
    if (shown == nullptr) return;
    const eng::SceneObject* other = stepsAsideFor.get();
    const bool otherShown = other != nullptr && other->activeInHierarchy();
    // The flag is set only when the panel was on and is hidden here, so a panel that was already
    // away stays away after the other one goes.
    if (otherShown && !asideForOther_ && shown->activeSelf()) {
        shown->setActive(false);
        asideForOther_ = true;
    } else if (!otherShown && asideForOther_) {
        asideForOther_ = false;
        Recall();
    }
    if (eng::SceneObject* button = recallButton.get()) {
        // Worked out after the branches above, so a panel hidden or recalled in this frame already
        // counts.
        const bool wanted = !shown->activeSelf() && !otherShown;
        if (button->activeSelf() != wanted) button->setActive(wanted);
    }
}
