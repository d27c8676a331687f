/*
 * Checks how an Animator keeps the name of its current state and the time spent in it while the
 * world steps. The tests play a state, advance in frames of 0.1 s and read the time back. That
 * time grows with game time, so it stands still at time scale zero and while the animator is
 * disabled.
 */
#include "platform/anim/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

namespace {

struct AnimatorTest : ::testing::Test {
    eng::World world;
    // Members are built in order of declaration: the world has to exist before the object, and the
    // object before its component.
    eng::SceneObject& customer = world.createObject("Customer");
    anim::Animator& animator = customer.addComponent<anim::Animator>();

    AnimatorTest() {
        // Each entry holds a name, a length in seconds and whether the state loops.
        animator.states = {
            {"walk", 1.0f, true}, {"idle", 2.0f, true}, {"pickitem", 1.5f, false}, {"paycash", 1.2f, false}};
    }
    void advance(int frames) { testsupport::stepFrames(world, frames, 0.1f); }
};

TEST_F(AnimatorTest, PlaySwitchesStateAndReplayingTheSameStateLetsItRunOn) {
    animator.play("walk");
    advance(5);
    EXPECT_NEAR(animator.stateTime(), 0.5, 1e-6);
    animator.play("walk");
    EXPECT_NEAR(animator.stateTime(), 0.5, 1e-6);
    animator.play("pickitem");
    EXPECT_EQ(animator.currentState(), "pickitem");
    EXPECT_NEAR(animator.stateTime(), 0.0, 1e-9);
    advance(3);
    // play would leave the 0.3 s reached by now untouched; playFromStart goes back to zero even
    // for the state already running.
    animator.playFromStart("pickitem");
    EXPECT_NEAR(animator.stateTime(), 0.0, 1e-9);
}

TEST_F(AnimatorTest, DisabledAnimatorKeepsItsStateAndTimeUntilEnabledAgain) {
    animator.play("paycash");
    advance(4);
    animator.setEnabled(false); // frozen in the pay pose
    advance(10);
    EXPECT_EQ(animator.currentState(), "paycash");
    EXPECT_NEAR(animator.stateTime(), 0.4, 1e-6);
    animator.play("idle"); // recorded while disabled; runs once enabled
    advance(3);
    EXPECT_NEAR(animator.stateTime(), 0.0, 1e-9);
    animator.setEnabled(true);
    advance(2);
    EXPECT_EQ(animator.currentState(), "idle");
    EXPECT_NEAR(animator.stateTime(), 0.2, 1e-6);
}

TEST_F(AnimatorTest, TimeFollowsGameTimeAndHoldsWhilePaused) {
    animator.play("walk");
    world.setTimeScale(0.0f);
    advance(10);
    EXPECT_NEAR(animator.stateTime(), 0.0, 1e-9);
    world.setTimeScale(1.0f);
    advance(25);
    // 25 frames make 2.5 s, which over a length of 1 s is 2.5 rounds. The sample time keeps the
    // remainder, 0.5 s.
    EXPECT_NEAR(animator.normalizedTime(), 2.5f, 1e-5f);
    EXPECT_NEAR(animator.sampleTime(), 0.5f, 1e-5f); // looping
    animator.play("pickitem");
    advance(20);
    EXPECT_NEAR(animator.sampleTime(), 1.5f, 1e-5f); // held at the end
}

TEST_F(AnimatorTest, UnknownStateIsRecordedAllTheSame) {
    animator.play("dance");
    EXPECT_EQ(animator.currentState(), "dance");
    EXPECT_FALSE(animator.isKnownState("dance"));
    EXPECT_TRUE(animator.isKnownState("walk"));
    advance(2);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, DefaultStatePlaysOnCreationAndCopiesStartAfresh) {
    eng::SceneObject& original = world.createObject("Template");
    world.build([&] {
        auto& a = original.addComponent<anim::Animator>();
        a.defaultState = "idle";
    });
    auto* made = original.getComponent<anim::Animator>();
    EXPECT_EQ(made->currentState(), "idle");
    made->play("walk");
    advance(3);
    // The original is 0.3 s into walk at this point. The copy takes over the default state, not
    // the running state or its time.
    eng::SceneObject& copy = world.instantiate(original);
    auto* copied = copy.getComponent<anim::Animator>();
    EXPECT_EQ(copied->currentState(), "idle");
    EXPECT_NEAR(copied->stateTime(), 0.0, 1e-9);
}

} // namespace
