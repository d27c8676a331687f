#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace anim {
class Animator;
}
namespace ui {
class InputField;
class TextLabel;
} // namespace ui

// The registration panel: the player's name, the store's name and the avatar. While the panel
// is shown, blank stored names are replaced by defaults; the player's entries overwrite them.
class Registrations : public eng::Cloneable<Registrations, eng::Behaviour> {
public:
    ENG_CLASS_INFO

    static constexpr std::string_view kDefaultPlayerName = "Shopkeeper";
    static constexpr std::string_view kDefaultStoreName = "SuperStore";

    eng::Ref<ui::InputField> NameInput;
    eng::Ref<ui::InputField> StoreInput;
    eng::Ref<ui::TextLabel> display;
    eng::Ref<ui::TextLabel> storedisplay;
    // One selection mark per avatar, in avatar order.
    std::vector<eng::ObjectRef> OnAvtr;
    eng::Ref<anim::Animator> anims;

    // The panel opens afresh: nothing accepted yet, no default applied yet.
    void onEnable() override;
    // Stores the defaults for blank names, each once per opening.
    void update() override;

    // Takes NameInput's text as the player's name: shown in display and stored.
    void Getnames();
    // Takes StoreInput's text as the store's name: shown in storedisplay and stored.
    void GetStoreName();
    // Chooses avatar `avt`: stores it and shows only its mark.
    void SelectAvtr(int32_t avt);
    // Confirms the panel: both names as typed (empty stays empty), the menu animation back on,
    // the registration marked done, the panel closed.
    void NoName();

    const std::string& acceptedPlayerName() const { return usernme; }
    const std::string& acceptedStoreName() const { return storename; }

private:
    std::string usernme;
    std::string storename;
    int32_t b = 0;
    int32_t a = 0;
};
