/*
 * Keeps the mission text in quest_ apart from the label that shows it, so the text is held even
 * while there is no label. UpdateQuest stores and shows it in one call. The mission target is only
 * stored here; the game manager's Destination passes it on to the distance indicator.
 */
#include "game/flow/MyQuestManager.h"

#include "platform/engine/Instance.h"
#include "platform/ui/TextLabel.h"

MyQuestManager* MyQuestManager::ins = nullptr;

const eng::ClassInfo& MyQuestManager::staticClassInfo() {
    static const eng::ClassInfo info =
        eng::ClassInfo::of<MyQuestManager>("MyQuestManager")
            .operation<&MyQuestManager::UpdateUI>("UpdateUI")
            .field<&MyQuestManager::currentQuestPosition>("currentQuestPosition")
            .field<&MyQuestManager::questTextDisplay>("questTextDisplay");
    return info;
}

void MyQuestManager::awake() {
    eng::claimInstance(ins, this);
}

void MyQuestManager::onDestroy() {
    eng::releaseInstance(ins, this);
}

void MyQuestManager::start() {
    // Puts the held text into the label, replacing what the label had, even if no quest was set
    // yet.
    UpdateUI();
}

void MyQuestManager::UpdateUI() {
    if (ui::TextLabel* label = questTextDisplay.get()) label->text = quest_;
}

void MyQuestManager::UpdateQuest(const std::string& text) {
    quest_ = text;
    if (ui::TextLabel* label = questTextDisplay.get()) label->text = text;
}

void MyQuestManager::UpdateQuestPosition(eng::ObjectRef target) {
    currentQuestPosition = target;
}
