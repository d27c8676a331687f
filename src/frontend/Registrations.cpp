/*
 * Runs the registration panel against the settings store. While it is enabled, update() fills
 * blank stored names with defaults, and the operations copy typed text into a label and the store.
 * NoName() takes both names, records the registration and deactivates the panel; the next
 * onEnable() resets the accepted names and the flags that limit the defaults.
 */
#include "frontend/Registrations.h"

#include "frontend/Blank.h"
#include "game/flow/PrefsKeys.h"
#include "platform/anim/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TextLabel.h"

const eng::ClassInfo& Registrations::staticClassInfo() {
    static const eng::ClassInfo info = eng::ClassInfo::of<Registrations>("Registrations")
                                           .operation<&Registrations::Getnames>("Getnames")
                                           .operation<&Registrations::GetStoreName>("GetStoreName")
                                           .operation<&Registrations::NoName>("NoName")
                                           .field<&Registrations::NameInput>("NameInput")
                                           .field<&Registrations::StoreInput>("StoreInput")
                                           .field<&Registrations::display>("display")
                                           .field<&Registrations::storedisplay>("storedisplay")
                                           .field<&Registrations::OnAvtr>("OnAvtr")
                                           .field<&Registrations::anims>("anims");
    return info;
}

void Registrations::onEnable() {
    usernme.clear();
    storename.clear();
    a = 0;
    b = 0;
}

void Registrations::update() {
    settings::SettingsStore& store = settings::store();
    // Each key is read only until its default has been applied for this opening.
    if (b == 0 && frontend::isBlank(store.getString(prefs::kNamePlayer))) {
        // The flag is set only when the default is applied. If "Ann" was stored at opening and is
        // then cleared through Getnames(), the next update still fills in the default; a second
        // clearing stays blank.
        store.setString(prefs::kNamePlayer, kDefaultPlayerName);
        b = 1;
    }
    if (a == 0 && frontend::isBlank(store.getString(prefs::kStoreName))) {
        store.setString(prefs::kStoreName, kDefaultStoreName);
        a = 1;
    }
}

void Registrations::Getnames() {
    ui::InputField* input = NameInput.get();
    ui::TextLabel* label = display.get();
    // Both the input and the label are needed; with either unset, the stored name stays as it was.
    if (input == nullptr || label == nullptr) return;
    usernme = input->text();
    label->text = usernme;
    settings::store().setString(prefs::kNamePlayer, label->text);
}

void Registrations::GetStoreName() {
    ui::InputField* input = StoreInput.get();
    ui::TextLabel* label = storedisplay.get();
    if (input == nullptr || label == nullptr) return;
    storename = input->text();
    label->text = storename;
    settings::store().setString(prefs::kStoreName, label->text);
}

void Registrations::SelectAvtr(int32_t avt) {
    // The previous choice is not remembered, so every mark goes off before one goes on.
    for (const eng::ObjectRef& mark : OnAvtr) {
        if (mark) mark->setActive(false);
    }
    settings::SettingsStore& store = settings::store();
    store.setInt(prefs::kPlayerAvatar, avt);
    const int32_t chosen = store.getInt(prefs::kPlayerAvatar);
    // The index is stored before this check. With 4 marks, 2 lights the third, while 4 is stored
    // but lights none.
    if (chosen >= 0 && static_cast<size_t>(chosen) < OnAvtr.size() && OnAvtr[static_cast<size_t>(chosen)]) {
        OnAvtr[static_cast<size_t>(chosen)]->setActive(true);
    }
}

void Registrations::NoName() {
    // The typed names are taken first and replace any defaults that update() stored.
    Getnames();
    GetStoreName();
    if (anim::Animator* animator = anims.get()) animator->setEnabled(true);
    // StartGames::start() looks for this value and no longer schedules the panel once it is
    // stored.
    settings::store().setInt(prefs::kRegistrations, prefs::kRegistered);
    object().setActive(false);
}
