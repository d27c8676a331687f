/*
 * Checks when the menu offers registration: two seconds of game time after it starts, unless the
 * stored registration value is exactly 2. Opening the panel and stopping the menu animation go
 * together, so the tests look at both. Each test prepares the store first and then calls build(),
 * which loads the scene and runs its first frame.
 */
#include "frontend/StartGames.h"
#include "game/flow/PrefsKeys.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "support/FrameSteps.h"
#include "support/store/StoreFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using testsupport::kFrame;

class StartGamesTest : public testsupport::StoreFixture {
protected:
    // Called by the tests and not from SetUp, so that a test can fill the store before the scene
    // starts. It may be called again in one test; the pointers then refer to the newly built
    // objects.
    void build() {
        world.registerScene(1, [](eng::World& w) { w.createObject("MenuMarker"); });
        world.registerScene(3, [this](eng::World& w) {
            eng::SceneObject& menuObject = w.createObject("Menu");
            animator = &menuObject.addComponent<anim::Animator>();
            eng::SceneObject& panel = w.createObject("RegisPnl");
            panel.setActive(false);
            startGames = &w.createObject("StartGames").addComponent<StartGames>();
            startGames->RegisPnl = panel;
            startGames->anim = animator;
        });
        world.loadSceneNow(3);
        world.step(kFrame);
    }
    bool panelShown() const { return startGames->RegisPnl->activeSelf(); }

    eng::World world;
    StartGames* startGames = nullptr;
    anim::Animator* animator = nullptr;
};

TEST_F(StartGamesTest, ThePanelOpensTwoSecondsAfterStartUntilRegistered) {
    struct Case {
        std::optional<int> registrations;
        bool opens;
    };
    // Only 2 keeps the panel closed. Neighbouring values such as 1 and 3 still open it, so the
    // check is for equality and not for a minimum.
    for (const Case& c : {Case{std::nullopt, true}, Case{0, true}, Case{1, true}, Case{3, true},
                          Case{-2, true}, Case{2, false}}) {
        SCOPED_TRACE(c.registrations ? std::to_string(*c.registrations) : "absent");
        settings::installStore(settings::SettingsStore::openInMemory());
        if (c.registrations) store().setInt(prefs::kRegistrations, *c.registrations);
        build();
        // With the frame run by build() this reaches about 1.92 seconds, just short of the delay;
        // the next 0.2 seconds carry it past 2.
        testsupport::stepSeconds(world, 1.9);
        EXPECT_FALSE(panelShown());
        EXPECT_TRUE(animator->enabled());
        testsupport::stepSeconds(world, 0.2);
        EXPECT_EQ(panelShown(), c.opens);
        EXPECT_EQ(animator->enabled(), !c.opens);
        // Ten more seconds show that the outcome is final: the panel neither closes again nor
        // opens late.
        testsupport::stepSeconds(world, 10.0);
        EXPECT_EQ(panelShown(), c.opens);
    }
}

TEST_F(StartGamesTest, TheDelayIsInGameTime) {
    build();
    world.setTimeScale(0.0f);
    // More than twice the delay in frames, but with no game time passing, so the panel must stay
    // hidden.
    testsupport::stepSeconds(world, 5.0);
    EXPECT_FALSE(panelShown());
    world.setTimeScale(1.0f);
    testsupport::stepSeconds(world, 2.1);
    EXPECT_TRUE(panelShown());
}

TEST_F(StartGamesTest, SceneChangesLoadsTheMenu) {
    store().setInt(prefs::kRegistrations, 2);
    build();
    // Only requests the scene; the change shows after the next step.
    startGames->SceneChanges();
    world.step(kFrame);
    EXPECT_EQ(world.sceneIndex(), 1);
}

TEST_F(StartGamesTest, LoginonWithoutItsReferencesDoesNothing) {
    build();
    // Kept as a plain pointer because the reference is cleared next, and the panel must still be
    // checked afterwards.
    eng::SceneObject* panel = startGames->RegisPnl.get();
    startGames->RegisPnl = nullptr;
    startGames->anim = nullptr;
    // Set up only now, so the lines it holds come from the delayed call and not from building the
    // scene.
    eng::CapturingLogSink log;
    testsupport::stepSeconds(world, 2.5); // Loginon is due after 2 s
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(world.sceneIndex(), 3);
    EXPECT_TRUE(log.lines.empty());
}

} // namespace
