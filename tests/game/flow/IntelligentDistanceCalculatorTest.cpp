/*
 * Drives the on-screen target indicator through real world frames and checks what it shows. Each
 * test places the target relative to a camera at the origin, steps one frame, then reads the
 * active flags, label texts, arrow rotation and marker position that the indicator left behind. A
 * target in view gets the marker and its label, one out of view gets the arrow and its label, and
 * one nearer than 3 units switches the whole overlay off. Because that switch also stops the
 * indicator's own updates, the shared helper turns the overlay on again before it steps.
 */
#include "game/flow/IntelligentDistanceCalculator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testsupport::kFrame;

// The overlay: the indicator with its arrow, marker and two labels; a camera at the origin
// looking along +z; a target placed by each test.
class IndicatorTest : public ::testing::Test {
protected:
    // Builds the scene but runs no frame, so each test's first step is also the one in which the
    // indicator starts. Every reference is wired by hand except playerCamera, which is left for
    // the indicator to find.
    void SetUp() override {
        world.build([&] {
            camera = &world.createObject("PlayerCamera");
            camera->setTag("MainCamera");
            camera->addComponent<eng::Camera>();
            overlay = &world.createObject("Indicator");
            indicator = &overlay->addComponent<IntelligentDistanceCalculator>();
            eng::SceneObject& arrowObject = world.createObject("Arrow", overlay);
            arrow = &arrowObject.addComponent<ui::Image>();
            arrowLabel = &world.createObject("ArrowDistance", overlay).addComponent<ui::TextLabel>();
            marker = &world.createObject("Marker", overlay).addComponent<ui::Image>();
            marker->rect = ui::RectLayout::anchored({0.5f, 0.5f}, {40.0f, 40.0f});
            // This label is a child of the marker, while the arrow's label is a sibling of the
            // arrow under the overlay. Hiding the arrow therefore does not hide its label, and the
            // tests check that label's flag separately.
            markerLabel =
                &world.createObject("MarkerDistance", &marker->object()).addComponent<ui::TextLabel>();
            target = &world.createObject("Target");
            indicator->arrow2D_Object = arrowObject;
            indicator->arrowImage = arrow;
            indicator->destinatonImage = marker;
            indicator->distanceWithArrow_Text = arrowLabel;
            indicator->distanceOnDestination_Text = markerLabel;
            indicator->targetDestination = *target;
        });
    }
    // Switches the overlay on before stepping, because an earlier case may have hidden it: in the
    // distance table the 2.99 case does, and without this the 3.0 case would run no update and
    // still read the old text.
    void frameWithTargetAt(eng::Vec3 position) {
        target->setPosition(position);
        overlay->setActive(true);
        world.step(kFrame);
    }
    bool arrowShown() const { return arrow->object().activeSelf(); }
    bool markerShown() const { return marker->object().activeSelf(); }

    eng::World world;
    eng::SceneObject* camera = nullptr;
    eng::SceneObject* overlay = nullptr;
    IntelligentDistanceCalculator* indicator = nullptr;
    ui::Image* arrow = nullptr;
    ui::Image* marker = nullptr;
    ui::TextLabel* arrowLabel = nullptr;
    ui::TextLabel* markerLabel = nullptr;
    eng::SceneObject* target = nullptr;
};

TEST_F(IndicatorTest, TakesTheMainCameraWhenItStarts) {
    world.step(kFrame);
    EXPECT_EQ(indicator->playerCamera.get(), camera);
}

TEST_F(IndicatorTest, DistancesInViewAreWholeMetresWithHalvesToEven) {
    struct Case {
        float distance;
        bool stillShown;
        const char* shown;
    };
    // 2.99 and 3.0 sit on either side of the hiding limit, which itself still counts as shown.
    // 12.5 and 13.5 are exact in a float, so they are true halves: to even they give 12 and 14,
    // where rounding halves up would give 13 and 14.
    for (const Case& c : {Case{2.99f, false, " "}, Case{3.0f, true, "3m"}, Case{12.5f, true, "12m"},
                          Case{13.5f, true, "14m"}, Case{100.0f, true, "100m"}}) {
        SCOPED_TRACE(c.distance);
        frameWithTargetAt({0, 0, c.distance});
        EXPECT_EQ(overlay->activeSelf(), c.stillShown);
        // This reads the marker's own flag, not its visibility in the hierarchy, so it holds even
        // for 2.99, where the parent overlay is off.
        EXPECT_TRUE(markerShown());
        EXPECT_FALSE(arrowShown());
        EXPECT_FALSE(arrowLabel->object().activeSelf());
        EXPECT_EQ(markerLabel->text, c.shown);
    }
}

TEST_F(IndicatorTest, OnceHiddenItStaysIdleUntilShownAgain) {
    frameWithTargetAt({0, 0, 2.0f});
    ASSERT_FALSE(overlay->activeSelf());
    // Moves the target directly instead of through frameWithTargetAt, which would show the overlay
    // again. An update at this distance would have replaced the blank with a number.
    target->setPosition({0, 0, 20});
    world.step(kFrame);
    EXPECT_EQ(markerLabel->text, " ") << "no frame ran while hidden";
}

TEST_F(IndicatorTest, ATargetOutOfViewShowsTheArrowTurnedTowardIt) {
    struct Case {
        const char* what;
        eng::Vec3 position;
        const char* shown;
        float angle; // degrees about the screen's axis
    };
    // The expected angle is atan2(x, z - 3), with 3 taken off the depth. For (20, 0, 5) that is
    // atan2(20, 2), about 84.3 degrees, and for (-6, 0, -8) it is atan2(-6, -11), about -151.4.
    // The label uses the full distance instead: sqrt(425) is about 20.6, shown as 21m.
    const float besideAngle = std::atan2(20.0f, 5.0f - 3.0f) * eng::kRadToDeg;
    for (const Case& c :
         {Case{"straight behind", {0, 0, -5}, "5m", 180.0f},
          Case{"less than 1 unit in front", {0, 4, 0.5f}, "4m", 180.0f},
          Case{"far to the right", {20, 0, 5}, "21m", besideAngle},
          Case{"to the left, behind", {-6, 0, -8}, "10m", std::atan2(-6.0f, -11.0f) * eng::kRadToDeg}}) {
        SCOPED_TRACE(c.what);
        frameWithTargetAt(c.position);
        EXPECT_TRUE(arrowShown());
        EXPECT_TRUE(arrowLabel->object().activeSelf());
        EXPECT_FALSE(markerShown());
        EXPECT_EQ(arrowLabel->text, c.shown);
        const eng::Quat expected = eng::quatFromEuler({0.0f, 180.0f, c.angle});
        const eng::Quat actual = arrow->object().localRotation();
        // A quaternion and its negative describe the same rotation, so a dot product of either 1
        // or -1 is a match; comparing components would reject the second.
        EXPECT_NEAR(std::abs(glm::dot(expected, actual)), 1.0f, 1e-4f);
    }
}

// What the player sees: the arrow's tip (its picture's up, as the painter turns it) points
// to the target's side, down the screen for a target behind.
TEST_F(IndicatorTest, TheArrowOnTheScreenPointsTheWayToTheTarget) {
    struct Case {
        const char* what;
        eng::Vec3 position;
        float right; // the tip's sign across the screen: -1 left, 0 neither, 1 right
        float up;    // and up it: 1 ahead, -1 behind
    };
    for (const Case& c : {Case{"straight behind", {0, 0, -5}, 0.0f, -1.0f},
                          Case{"behind, to the right", {4, 0, -6}, 1.0f, -1.0f},
                          Case{"behind, to the left", {-4, 0, -6}, -1.0f, -1.0f},
                          Case{"far to the right, ahead", {30, 0, 10}, 1.0f, 1.0f},
                          Case{"far to the left, ahead", {-30, 0, 10}, -1.0f, 1.0f}}) {
        SCOPED_TRACE(c.what);
        frameWithTargetAt(c.position);
        ASSERT_TRUE(arrowShown());
        // The half turn about y in the arrow's rotation mirrors it sideways, so a positive angle
        // has to tip it right, not left. For (30, 0, 10) the angle is atan2(30, 7), about 77
        // degrees, giving a tip near (0.97, 0.23), which clears both 0.1 limits.
        const eng::Vec2 tip = arrow->screenTurn().apply({0.0f, 1.0f});
        EXPECT_NEAR(glm::length(tip), 1.0f, 1e-4f);
        if (c.right == 0.0f) {
            EXPECT_NEAR(tip.x, 0.0f, 1e-4f);
        } else {
            EXPECT_GT(tip.x * c.right, 0.1f);
        }
        EXPECT_GT(tip.y * c.up, 0.1f);
    }
}

TEST_F(IndicatorTest, AboveOrBelowTheViewStillCountsAsInView) {
    // The target is about 83 degrees above the camera's axis yet centred sideways and 5 units
    // ahead, so height alone must not bring out the arrow.
    frameWithTargetAt({0, 40, 5});
    EXPECT_TRUE(markerShown());
    EXPECT_FALSE(arrowShown());
}

TEST_F(IndicatorTest, TheMarkerSitsFiftyPixelsAboveTheTarget) {
    // A target on the camera's axis projects to the middle of the screen, which gives a known
    // point to measure from. lastScreenPosition is the target's own projection, and the 50 pixels
    // appear only in the marker's rectangle.
    frameWithTargetAt({0, 0, 10});
    const eng::Vec2 screen = world.screenSize() * 0.5f;
    EXPECT_NEAR(indicator->lastScreenPosition().x, screen.x, 1e-3f);
    EXPECT_NEAR(indicator->lastScreenPosition().y, screen.y, 1e-3f);
    const eng::Vec2 centre = marker->screenRect().center();
    EXPECT_NEAR(centre.x, screen.x, 1e-3f);
    EXPECT_NEAR(centre.y, screen.y + 50.0f, 1e-3f);
}

} // namespace
