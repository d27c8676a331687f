/*
 * Tests how items go from a carried box to the shelf trays, with physics rays deciding what the
 * player aims at. In a frame the placement finds the tray under the camera's aim, lights it and
 * shows the prompt. A place call then takes the next item, draws a free slot at random, hangs the
 * item under the tray's slots, enters it in the shelf holder of its kind and starts its glide.
 * Once the last item is placed, the next frame completes the box: tray colliders go off, the trash
 * box comes on and the mission points there. Tests therefore call makeBox first, then aim, then
 * place.
 */
#include "game/flow/MissionFixture.h"

#include "game/flow/PrefsKeys.h"
#include "game/stock/BoxPlacings.h"
#include "game/stock/RackHolders.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Random.h"
#include "platform/fpkit/Carrier.h"
#include "platform/fpkit/Interactable.h"
#include "platform/outline/Outline.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using missiontest::kFrame;
using missiontest::MissionFixture;

// The placement's ray mask is built from this layer, so a collider has to be on it to be aimed at.
constexpr int kTrayLayer = 8;

// Stands in for the renderer's model component, which the highlight switches by class name.
class MeshRenderer : public eng::Cloneable<MeshRenderer> {
public:
    ENG_CLASS_INFO
};
// The highlight finds the component by this text, so it must stay exactly "MeshRenderer" whatever
// the class is called.
const eng::ClassInfo& MeshRenderer::staticClassInfo() {
    static const eng::ClassInfo info("MeshRenderer");
    return info;
}

// Two trays three units ahead of the player's camera (one straight ahead, one to the right),
// each with its highlight and price object, the shelf stock holders, the trash box, and a box
// of items built per test.
class PlacementTest : public MissionFixture {
protected:
    // The slots hang under the tray, while highlight and price are objects of their own. The
    // placement ties them to the tray by index alone, which is why makeBox fills its lists in one
    // loop.
    struct Tray {
        eng::SceneObject* tray = nullptr;
        eng::SceneObject* slots = nullptr;
        eng::SceneObject* highlight = nullptr;
        eng::SceneObject* price = nullptr;
    };

    void SetUp() override {
        MissionFixture::SetUp();
        // Made before the trays, whose colliders the aim rays have to hit.
        physics = std::make_unique<physics::PhysicsWorld>(world);
        camera->setLocalPosition({0, 0, 0});
        world.build([&] {
            sodaHolder = &world.createObject("SodaShelf").addComponent<MySodaCanRackHolder>();
            milkHolder = &world.createObject("MilkShelf").addComponent<MilkRackHolder>();
            crackerzHolder = &world.createObject("CrackerzShelf").addComponent<MyCrackerzRackHolder>();
            // The first tray has two slots so that a box of three or four overfills it; the second
            // takes six, enough for the largest box that is placed whole.
            trays.push_back(makeTray("TrayAhead", {0, 0, 3}, 2));
            trays.push_back(makeTray("TrayRight", {3, 0, 3}, 6));
            trash = &world.createObject("Trash");
            trash->setTag("Trashbox");
            trashIndicator = &world.createObject("TrashIndicator", trash);
            trashIndicator->setActive(false);
            auto& mesh = trash->addComponent<physics::MeshCollider>();
            // Indicator and collider start switched off, so a test that finds them on knows that
            // the completed box did it.
            mesh.setEnabled(false);
            prompt = &world.createObject("PlacePrompt");
            prompt->setActive(false);
            noSpace = &world.createObject("NoMoreSpace");
            noSpace->setActive(false);
            arrow = &world.createObject("TrayArrow");
        });
        world.step(kFrame);
    }

    Tray makeTray(const std::string& name, eng::Vec3 position, int slotCount) {
        Tray t;
        t.tray = &world.createObject(name);
        t.tray->setPosition(position);
        t.tray->setLayer(kTrayLayer);
        t.tray->addComponent<physics::BoxCollider>().size = {1.0f, 0.2f, 1.0f};
        t.slots = &world.createObject("Slots", t.tray);
        // The collider is 0.2 high, so 0.1 above the tray's centre puts the slots on its top face.
        t.slots->setLocalPosition({0, 0.1f, 0});
        for (int i = 0; i < slotCount; ++i) {
            eng::SceneObject& slot = world.createObject("Slot" + std::to_string(i), t.slots);
            // Slots are spread along x from -0.4 in steps of 0.8 / slotCount: two slots lie at
            // -0.4 and 0, six from -0.4 to about 0.27. They must not coincide, because a test
            // tells them apart by position.
            slot.setLocalPosition(
                {-0.4f + 0.8f * static_cast<float>(i) / static_cast<float>(slotCount), 0, 0});
        }
        t.highlight = &world.createObject(name + "Highlight");
        // The highlight has a box collider at the tray's own position; on this layer it does not
        // catch the ray meant for the tray.
        t.highlight->setLayer(physics::kIgnoreRaycastLayer);
        t.highlight->setPosition(position);
        t.highlight->addComponent<outline::Outline>().setEnabled(false);
        t.highlight->addComponent<MeshRenderer>().setEnabled(false);
        t.highlight->addComponent<physics::BoxCollider>();
        t.price = &world.createObject(name + "Price");
        t.price->setActive(false);
        return t;
    }

    // A box of `items` items with the placement behaviour of its kind, shown at once.
    template <class Placing> Placing& makeBox(int items, bool withPrices = true) {
        Placing* placing = nullptr;
        world.build([&] {
            box = &world.createObject("Box");
            box->setPosition({0, -0.5f, 1});
            // The box stays inactive until its lists, sounds and holder are set, because the
            // placement does its setup on first activation and would otherwise find them empty.
            box->setActive(false);
            placing = &box->addComponent<Placing>();
            for (int i = 0; i < items; ++i) {
                eng::SceneObject& item = world.createObject("Item" + std::to_string(i), box);
                item.setLocalScale({0.5f, 0.5f, 0.5f});
                // Items start hidden so that a test can see the first activation show them.
                item.setActive(false);
                placing->sodacans.push_back(item);
            }
            for (const Tray& t : trays) {
                placing->trays.push_back(*t.tray);
                placing->trayColors.push_back(*t.highlight);
                // Without prices the list stays empty and is shorter than the tray list, a state
                // the placement has to cope with.
                if (withPrices) placing->icecreamPriceObjects.push_back(*t.price);
            }
            placing->icecreamArrowIndicators.push_back(*arrow);
            placing->trayLayerMask = physics::layerBit(kTrayLayer);
            placing->Quest = quest;
            placing->placeSound = audio::AudioClip::make("place", 0.2f);
            placing->placeProducts = *prompt;
            placing->noMorespace = *noSpace;
            placing->trashBox = *trash;
        });
        // Each kind names its holder field differently, so the choice is made at compile time; a
        // plain if would not compile for the other kinds.
        if constexpr (std::is_same_v<Placing, MySodaCanPlacing>) placing->mySodaCanRackHolder = sodaHolder;
        if constexpr (std::is_same_v<Placing, MilkboxPlacing>) placing->milkRackHolder = milkHolder;
        if constexpr (std::is_same_v<Placing, MyCrackerzboxPlacing>)
            placing->myCrackerzRackHolder = crackerzHolder;
        box->setActive(true);
        // The placement has already had one frame when the caller gets it, which is enough for a
        // box without items to complete.
        world.step(kFrame);
        return *placing;
    }

    // Turns the camera and runs a frame, since light and prompt follow the aim only when the
    // placement updates.
    void aimAt(const eng::SceneObject* object) {
        const eng::Vec3 direction = object->position() - camera->position();
        camera->setRotation(eng::lookRotation(direction));
        world.step(kFrame);
    }
    void aimAtNothing() {
        // Looking straight up needs another up vector than the y axis, which would be parallel to
        // the view and leave the rotation undefined.
        camera->setRotation(eng::lookRotation({0, 1, 0}, {0, 0, 1}));
        world.step(kFrame);
    }
    // Both parts of the highlight must be on, so one that is half switched counts as dark here.
    static bool lit(const Tray& t) {
        return t.highlight->getComponent<outline::Outline>()->enabled() &&
               t.highlight->getComponent<MeshRenderer>()->enabled();
    }
    // The item list is called sodacans for all three kinds, and items are placed in its order from
    // index 0.
    eng::SceneObject* item(const ShelfPlacement& placing, size_t index) {
        return placing.sodacans[index].get();
    }

    std::unique_ptr<physics::PhysicsWorld> physics;
    MySodaCanRackHolder* sodaHolder = nullptr;
    MilkRackHolder* milkHolder = nullptr;
    MyCrackerzRackHolder* crackerzHolder = nullptr;
    std::vector<Tray> trays;
    eng::SceneObject* trash = nullptr;
    eng::SceneObject* trashIndicator = nullptr;
    eng::SceneObject* prompt = nullptr;
    eng::SceneObject* noSpace = nullptr;
    eng::SceneObject* arrow = nullptr;
    eng::SceneObject* box = nullptr;

    void TearDown() override {
        // The physics world was built on the base fixture's world and has to go before that is
        // torn down.
        physics.reset();
        MissionFixture::TearDown();
    }
};

TEST_F(PlacementTest, FirstActivationShowsTheItemsAndAddsThePlaceSound) {
    MySodaCanPlacing& placing = makeBox<MySodaCanPlacing>(3);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(item(placing, i)->activeSelf());
    // The box was built without an audio source, so one found here was added by the placement.
    auto* source = box->getComponent<audio::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip, placing.placeSound);
    EXPECT_EQ(placing.mainCamera.get(), camera->getComponent<eng::Camera>());
}

TEST_F(PlacementTest, TheAimedTrayIsHighlightedWithThePrompt) {
    makeBox<MySodaCanPlacing>(3);
    aimAt(trays[1].tray);
    EXPECT_TRUE(lit(trays[1]));
    EXPECT_FALSE(lit(trays[0]));
    EXPECT_TRUE(prompt->activeSelf());
    aimAt(trays[0].tray);
    EXPECT_TRUE(lit(trays[0]));
    EXPECT_FALSE(lit(trays[1]));
    aimAtNothing();
    EXPECT_FALSE(lit(trays[0]));
    EXPECT_FALSE(prompt->activeSelf());
}

// A box waiting outside, or put down, must not light a tray nor offer a place that places
// nothing: only the box in hand does.
TEST_F(PlacementTest, ABoxThatCanBeCarriedOffersItsTraysOnlyWhileInHand) {
    makeBox<MySodaCanPlacing>(3);
    // Only a box with this component has to be in hand. The boxes of the other tests lack it and
    // offer their trays at once.
    auto& carried = box->addComponent<fpkit::Interactable>();
    auto& hands = player->addComponent<fpkit::Carrier>();
    aimAt(trays[0].tray);
    EXPECT_FALSE(lit(trays[0]));
    EXPECT_FALSE(prompt->activeSelf());
    ASSERT_TRUE(hands.pickUp(carried));
    // Aims again at the same tray to give the placement a frame after the pick-up.
    aimAt(trays[0].tray);
    EXPECT_TRUE(lit(trays[0]));
    EXPECT_TRUE(prompt->activeSelf());
    hands.Drop();
    world.step(kFrame);
    EXPECT_FALSE(lit(trays[0]));
    EXPECT_FALSE(prompt->activeSelf());
}

TEST_F(PlacementTest, AColliderThatIsNoTrayOfTheKindIsNotAimedAt) {
    MySodaCanPlacing& placing = makeBox<MySodaCanPlacing>(3);
    eng::SceneObject& otherTray = world.createObject("OtherKindsTray");
    otherTray.setLayer(kTrayLayer);
    // This collider is on the tray layer and stands at z 2, in front of the tray at z 3, so the
    // ray meets it first. As it is not in the placement's list the hit counts as no tray at all,
    // and the listed tray behind it is not taken instead.
    otherTray.setPosition({0, 0, 2});
    otherTray.addComponent<physics::BoxCollider>();
    aimAt(trays[0].tray);
    EXPECT_EQ(placing.GetHitTray(), nullptr);
    EXPECT_FALSE(prompt->activeSelf());
    placing.PlaceNextSodacansOnTray();
    EXPECT_EQ(placing.placedCount(), 0);
}

TEST_F(PlacementTest, AFullTrayShowsNoMoreSpaceAndKeepsTheItem) {
    MySodaCanPlacing& placing = makeBox<MySodaCanPlacing>(4);
    aimAt(trays[0].tray); // two slots
    placing.PlaceNextSodacansOnTray();
    placing.PlaceNextSodacansOnTray();
    EXPECT_FALSE(noSpace->activeSelf());
    placing.PlaceNextSodacansOnTray();
    EXPECT_TRUE(noSpace->activeSelf());
    EXPECT_EQ(placing.placedCount(), 2);
    EXPECT_EQ(item(placing, 2)->parent(), box) << "the item stays in the box";
    EXPECT_EQ(sodaHolder->SodacanRacks.size(), 2u);
    // -1 means that the tray has no free slot left; the two placed items have used both.
    EXPECT_EQ(placing.GetRandomUnusedChildIndex(0), -1);
}

TEST_F(PlacementTest, SlotsAreDrawnAtRandomAndNeverUsedTwice) {
    std::set<std::vector<int>> orders;
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        // Fixed seeds keep the test repeatable while still giving several different drawings.
        world.random().seed(seed);
        MySodaCanPlacing& placing = makeBox<MySodaCanPlacing>(6);
        std::vector<int> order;
        for (int i = 0; i < 6; ++i) {
            // Drawing a slot also marks it as used, with no item placed: six draws empty the tray
            // and the seventh gives -1. The marks belong to the placement, so the new box of the
            // next pass can draw all six again.
            const int slot = placing.GetRandomUnusedChildIndex(1);
            ASSERT_GE(slot, 0);
            order.push_back(slot);
        }
        EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 6u);
        EXPECT_EQ(placing.GetRandomUnusedChildIndex(1), -1);
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 1u) << "the order of the slots is not fixed";
}

TEST_F(PlacementTest, ItemsGlideIntoTheirSlotsAndJoinTheShelfAtOnce) {
    MySodaCanPlacing& placing = makeBox<MySodaCanPlacing>(6);
    aimAt(trays[1].tray);
    std::set<const eng::SceneObject*> slotsTaken;
    for (size_t i = 0; i < 6; ++i) {
        placing.PlaceNextSodacansOnTray();
        // Customers of the list need not wait for the glide: the item is entered and has its new
        // parent when the call returns.
        ASSERT_EQ(sodaHolder->SodacanRacks.size(), i + 1) << "in the shelf list before the glide ends";
        EXPECT_EQ(sodaHolder->SodacanRacks.back().get(), item(placing, i)) << "in placing order";
        EXPECT_EQ(item(placing, i)->parent(), trays[1].slots);
    }
    // 70 frames outlast the glide, which is about half done after 30.
    testsupport::stepFrames(world, 70);
    const eng::Quat landed = eng::quatFromEuler({-90.0f, 0.0f, 180.0f});
    for (size_t i = 0; i < 6; ++i) {
        eng::SceneObject* placed = item(placing, i);
        const eng::SceneObject* slot = nullptr;
        for (eng::SceneObject* candidate : trays[1].slots->children()) {
            if (glm::distance(candidate->position(), placed->position()) < 1e-4f) slot = candidate;
        }
        ASSERT_NE(slot, nullptr) << "item " << i << " sits on a slot";
        slotsTaken.insert(slot);
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped.
        EXPECT_NEAR(std::abs(glm::dot(placed->rotation(), landed)), 1.0f, 1e-5f);
        EXPECT_EQ(placed->localScale(), eng::Vec3(0.5f)) << "the local scale numbers stay";
    }
    EXPECT_EQ(slotsTaken.size(), 6u);
}

TEST_F(PlacementTest, AGlideIsAStraightLineInScaledTimeAndHoldsWhilePaused) {
    MySodaCanPlacing& placing = makeBox<MySodaCanPlacing>(1);
    aimAt(trays[0].tray);
    eng::SceneObject* moving = item(placing, 0);
    const eng::Vec3 start = moving->position();
    placing.PlaceNextSodacansOnTray();
    EXPECT_EQ(moving->position(), start) << "the first step is at time 0";
    // The place call makes the step at time 0; these 29 frames and the one after the pause begins
    // make 30, half of the glide.
    testsupport::stepFrames(world, 29);
    world.setTimeScale(0.0f);
    world.step(kFrame); // still moves by the time of the frame before the pause
    const eng::Vec3 halfway = moving->position();
    testsupport::stepFrames(world, 120);
    EXPECT_EQ(moving->position(), halfway) << "frozen while the time scale is 0";

    world.setTimeScale(1.0f);
    testsupport::stepFrames(world, 40);
    const eng::Vec3 end = moving->position();
    EXPECT_NE(end, halfway);
    // The two parts add up to the whole distance only if the halfway point lies on the line
    // between start and end.
    EXPECT_NEAR(glm::distance(start, halfway) + glm::distance(halfway, end), glm::distance(start, end), 1e-4f)
        << "on a straight line";
    // 30 of about 60 frames give 0.5, and the margin of 0.02 is a little more than one frame's
    // share of the way.
    EXPECT_NEAR(glm::distance(start, halfway) / glm::distance(start, end), 0.5f, 0.02f)
        << "at constant speed";
}

TEST_F(PlacementTest, WithNoGlideTimeTheItemLandsAtOnce) {
    MilkboxPlacing& placing = makeBox<MilkboxPlacing>(1);
    // A zero duration must not end up as a divisor; the item has to be in place when the call
    // returns, with no frame in between.
    placing.moveDuration = 0.0f;
    aimAt(trays[0].tray);
    placing.PlaceNextSodacansOnTray();
    const eng::Vec3 slot0 = trays[0].slots->child(0)->position();
    const eng::Vec3 slot1 = trays[0].slots->child(1)->position();
    const eng::Vec3 at = item(placing, 0)->position();
    // The slot is drawn at random, so either of the tray's two is right.
    EXPECT_TRUE(glm::distance(at, slot0) < 1e-5f || glm::distance(at, slot1) < 1e-5f);
}

TEST_F(PlacementTest, TheFirstItemOnATrayShowsItsPriceObject) {
    MySodaCanPlacing& placing = makeBox<MySodaCanPlacing>(3);
    aimAt(trays[1].tray);
    placing.PlaceNextSodacansOnTray();
    EXPECT_TRUE(trays[1].price->activeSelf());
    EXPECT_FALSE(trays[0].price->activeSelf());
    placing.PlaceNextSodacansOnTray();
    EXPECT_TRUE(trays[1].price->activeSelf());
}

TEST_F(PlacementTest, TraysWithoutPriceObjectsAreFine) {
    MySodaCanPlacing& placing = makeBox<MySodaCanPlacing>(1, false);
    aimAt(trays[1].tray);
    placing.PlaceNextSodacansOnTray();
    EXPECT_EQ(placing.placedCount(), 1);
    EXPECT_FALSE(trays[1].price->activeSelf());
}

TEST_F(PlacementTest, TheEmptiedBoxSendsThePlayerToTheTrashBox) {
    MySodaCanPlacing& placing = makeBox<MySodaCanPlacing>(2);
    aimAt(trays[1].tray);
    placing.PlaceNextSodacansOnTray();
    // One of two items is out, and a frame runs to show that the box does not complete early.
    world.step(kFrame);
    EXPECT_FALSE(placing.completed());
    placing.PlaceNextSodacansOnTray();
    world.step(kFrame);
    EXPECT_TRUE(placing.completed());
    EXPECT_TRUE(trashIndicator->activeSelf());
    EXPECT_TRUE(trash->getComponent<physics::MeshCollider>()->enabled());
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_TRUE(isShown(manager->Mission_panel));
    EXPECT_EQ(quest->quest_, "Drop the empty box into trash box");
    EXPECT_EQ(label->text, "Drop the empty box into trash box") << "shown whole, no typing";
    EXPECT_EQ(target(), trash);
    for (const Tray& t : trays) {
        // The colliders of both trays go off, also that of the tray which received nothing.
        EXPECT_FALSE(t.tray->getComponent<physics::BoxCollider>()->enabled());
        EXPECT_FALSE(t.highlight->getComponent<physics::BoxCollider>()->enabled());
    }
    // The aim is found again once per frame, so light and prompt go out in the frame after the
    // colliders were switched off.
    world.step(kFrame);
    EXPECT_FALSE(lit(trays[1])) << "a switched-off tray is no longer aimed at";
    EXPECT_FALSE(prompt->activeSelf());
    placing.PlaceNextSodacansOnTray();
    EXPECT_EQ(placing.placedCount(), 2) << "a press after the box is empty does nothing";
}

TEST_F(PlacementTest, ABoxWithNoItemsCompletesOnItsFirstFrame) {
    MilkboxPlacing& placing = makeBox<MilkboxPlacing>(0);
    // No place call is needed: zero of zero items are placed, and the frame inside makeBox
    // completes the box.
    EXPECT_TRUE(placing.completed());
    EXPECT_EQ(store().getString(prefs::kPro_), "milkbox");
    EXPECT_EQ(target(), trash);
}

TEST_F(PlacementTest, TooFewSlotsForTheBoxMeansItNeverCompletes) {
    MySodaCanPlacing& placing = makeBox<MySodaCanPlacing>(3);
    aimAt(trays[0].tray);
    // Five presses meet two slots, so two of three items are placed. A box completes when its
    // items are used up, not when the tray is full.
    for (int i = 0; i < 5; ++i)
        placing.PlaceNextSodacansOnTray();
    world.step(kFrame);
    EXPECT_EQ(placing.placedCount(), 2);
    EXPECT_FALSE(placing.completed());
}

// What tells the three kinds apart: the rotation on the tray, the marker and the holder.
TEST_F(PlacementTest, EachKindHasItsRotationMarkersAndHolder) {
    struct Case {
        const char* kind;
        eng::Vec3 euler;
        std::vector<std::pair<std::string_view, std::string_view>> markers;
    };
    // Crackers write two markers, one of them under the key that soda uses with another value. The
    // empty strings check that a kind leaves the remaining keys alone.
    const std::vector<Case> cases{
        {"soda", {-90, 0, 180}, {{prefs::kPro, "sodacanbox"}, {prefs::kPro_, ""}, {prefs::kProduct, ""}}},
        {"milk", {0, -180, 0}, {{prefs::kPro, ""}, {prefs::kPro_, "milkbox"}, {prefs::kProduct, ""}}},
        {"crackers",
         {-90, 0, -90},
         {{prefs::kPro, "sodacanbox_change"}, {prefs::kPro_, ""}, {prefs::kProduct, "crackerzbox"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        for (auto key : {prefs::kPro, prefs::kPro_, prefs::kProduct})
            store().setString(key, "");
        // The box of the pass before completed and switched this collider off; without it the ray
        // would miss and nothing would be placed.
        trays[1].tray->getComponent<physics::BoxCollider>()->setEnabled(true);
        ShelfPlacement* placing = nullptr;
        // The holders keep the items of earlier passes, so growth is compared rather than size.
        size_t sodaBefore = sodaHolder->SodacanRacks.size();
        size_t milkBefore = milkHolder->MilkRacks.size();
        size_t crackerzBefore = crackerzHolder->SodacanRacks.size();
        if (std::string_view(c.kind) == "soda") placing = &makeBox<MySodaCanPlacing>(1);
        if (std::string_view(c.kind) == "milk") placing = &makeBox<MilkboxPlacing>(1);
        if (std::string_view(c.kind) == "crackers") placing = &makeBox<MyCrackerzboxPlacing>(1);
        // With no glide time the item has its final rotation after the single frame below.
        placing->moveDuration = 0.0f;
        aimAt(trays[1].tray);
        placing->PlaceNextSodacansOnTray();
        world.step(kFrame);
        EXPECT_NEAR(std::abs(glm::dot(item(*placing, 0)->rotation(), eng::quatFromEuler(c.euler))), 1.0f,
                    1e-5f);
        for (const auto& [key, value] : c.markers)
            EXPECT_EQ(store().getString(key), value) << key;
        EXPECT_EQ(sodaHolder->SodacanRacks.size() - sodaBefore, std::string_view(c.kind) == "soda" ? 1u : 0u);
        EXPECT_EQ(milkHolder->MilkRacks.size() - milkBefore, std::string_view(c.kind) == "milk" ? 1u : 0u);
        EXPECT_EQ(crackerzHolder->SodacanRacks.size() - crackerzBefore,
                  std::string_view(c.kind) == "crackers" ? 1u : 0u);
        // The finished box is switched off so that its placement no longer acts beside that of the
        // next kind.
        box->setActive(false);
    }
}

// The place control finds the held box at the camera's hold point and uses the first of its
// placement behaviours, soda, milk, crackers, that is active.
TEST_F(PlacementTest, ThePlaceControlUsesTheFirstActivePlacementOfTheHeldBox) {
    // Milk is added first and soda after it, so the order of the components differs from the order
    // of the search. Soda comes first in the search but is disabled, milk is the first active one,
    // and crackers, though active, must not be reached.
    MilkboxPlacing& milk = makeBox<MilkboxPlacing>(2);
    world.build([&] {
        auto& soda = box->addComponent<MySodaCanPlacing>();
        soda.setEnabled(false);
        box->addComponent<MyCrackerzboxPlacing>();
    });
    eng::SceneObject& holdPoint = world.createObject("HoldPoint", camera);
    box->setParent(&holdPoint, true);
    world.step(kFrame);
    aimAt(trays[1].tray);
    manager->Place_products_racks();
    EXPECT_EQ(milk.placedCount(), 1);
    EXPECT_EQ(milkHolder->MilkRacks.size(), 1u);
    EXPECT_TRUE(crackerzHolder->SodacanRacks.empty());

    // The camera still aims at the same tray, so the missing box is the one reason why nothing is
    // placed.
    box->setParent(nullptr, true);
    manager->Place_products_racks();
    EXPECT_EQ(milk.placedCount(), 1) << "nothing held, nothing placed";
}

} // namespace
