/*
 * Builds the part of the menu where a player registers, for tests that press its controls
 * directly. The constructor wires the whole scene with the panel hidden and runs a frame; open()
 * then shows the panel and runs the frame in which blank names get their defaults. The profile
 * display sits outside the panel and reads the store when it is shown, so after a change a test
 * has to call reshowProfile() before looking at its labels.
 */
#pragma once

#include "frontend/GetInfos.h"
#include "frontend/Registrations.h"
#include "platform/anim/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TextLabel.h"
#include "support/FrameSteps.h"

#include <string>
#include <vector>

namespace frontendtest {

// A registration panel with its inputs, labels, four avatar marks and the menu animation, and
// a profile display beside it. The panel starts hidden, the animation stopped, as StartGames
// leaves them just before it opens the panel.
struct RegistrationWorld {
    static constexpr size_t kAvatars = 4;

    RegistrationWorld() {
        world.build([this] {
            eng::SceneObject& menu = world.createObject("Menu");
            animator = &menu.addComponent<anim::Animator>();
            // Confirming the registration enables the animation; starting it disabled makes that
            // visible.
            animator->setEnabled(false);

            panel = &world.createObject("RegisPnl");
            registrations = &panel->addComponent<Registrations>();
            registrations->anims = animator;
            nameInput = &world.createObject("NameInput", panel).addComponent<ui::InputField>();
            storeInput = &world.createObject("StoreInput", panel).addComponent<ui::InputField>();
            display = &world.createObject("Display", panel).addComponent<ui::TextLabel>();
            storeDisplay = &world.createObject("StoreDisplay", panel).addComponent<ui::TextLabel>();
            registrations->NameInput = nameInput;
            registrations->StoreInput = storeInput;
            registrations->display = display;
            registrations->storedisplay = storeDisplay;
            for (size_t i = 0; i < kAvatars; ++i) {
                eng::SceneObject& mark = world.createObject("OnAvtr" + std::to_string(i), panel);
                // Marks start hidden, so a visible one comes from a choice. Their position in
                // OnAvtr is the index that SelectAvtr takes.
                mark.setActive(false);
                registrations->OnAvtr.emplace_back(mark);
            }
            // Hidden after its parts are wired, so the frame stepped below passes with a closed
            // panel and applies no default to the store.
            panel->setActive(false);

            profile = &world.createObject("Profile");
            infos = &profile->addComponent<GetInfos>();
            for (size_t i = 0; i < kAvatars; ++i) {
                eng::SceneObject& avatar = world.createObject("Avatar" + std::to_string(i), profile);
                avatar.setActive(false);
                infos->avatar.emplace_back(avatar);
            }
            infos->names = &world.createObject("PlayerName", profile).addComponent<ui::TextLabel>();
            infos->storename = &world.createObject("StoreName", profile).addComponent<ui::TextLabel>();
        });
        // The profile display is active in this frame and shows what the store held by then. Names
        // stored later need reshowProfile().
        world.step(testsupport::kFrame);
    }

    // Opens the panel and lets one frame run, as the menu does.
    void open() {
        panel->setActive(true);
        world.step(testsupport::kFrame);
    }
    void close() { panel->setActive(false); }
    // Shows the profile display again, so that it reads the store again.
    void reshowProfile() {
        // It has to go off first: the object is already active, and activating it again would be
        // no change to react to.
        profile->setActive(false);
        profile->setActive(true);
    }
    // One entry for each mark in OnAvtr, in list order, so position i answers for SelectAvtr(i).
    std::vector<bool> marksShown() const {
        std::vector<bool> shown;
        for (const eng::ObjectRef& mark : registrations->OnAvtr)
            shown.push_back(mark->activeSelf());
        return shown;
    }

    // Owns the objects and components that the pointers below refer to, so none of them may be
    // used after this struct is gone.
    eng::World world;
    anim::Animator* animator = nullptr;
    eng::SceneObject* panel = nullptr;
    Registrations* registrations = nullptr;
    ui::InputField* nameInput = nullptr;
    ui::InputField* storeInput = nullptr;
    ui::TextLabel* display = nullptr;
    ui::TextLabel* storeDisplay = nullptr;
    eng::SceneObject* profile = nullptr;
    GetInfos* infos = nullptr;
};

} // namespace frontendtest
