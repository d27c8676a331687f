// Every call by name the game holds reaches an operation of the class registry: the persistent
// calls of the three scenes' buttons and events, the messages of the shop's taps, and every
// operation the code names by member function (delayed calls, helpers' tables). A misspelt
// member does not compile; these catch what still can go wrong: a member its class does not
// register, a call bound to an object without that component, a tag no object carries.
#include "game/interaction/MyTouchHandler.h"
#include "platform/device/HeadlessDevice.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Event.h"
#include "scenes/Scenes.h"
#include "support/FrameSteps.h"
#include "support/store/StoreFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string pathOf(const eng::SceneObject& object) {
    const eng::SceneObject* parent = object.parent();
    return parent == nullptr ? object.name() : pathOf(*parent) + "/" + object.name();
}

std::string describe(const eng::OperationName& operation) {
    return std::string(operation.className) + "." + std::string(operation.operation);
}

struct Walk {
    std::vector<std::string> calls;    // "Canvas/PlayBtn onClick: MenuScripts.PlayBtns"
    std::vector<std::string> problems; // the same, with what a press would log instead of calling
};

// Resolves every persistent call of every component in the world as a press would.
Walk walkPersistentCalls(eng::World& world) {
    Walk walk;
    world.forEachObject([&](eng::SceneObject& object) {
        for (eng::Component* component : object.components()) {
            for (const eng::ClassInfo::ReferenceField& field : component->classInfo().fields()) {
                if (field.forEachCall == nullptr) continue;
                field.forEachCall(
                    *component, [&](eng::SceneObject* target, const eng::OperationName& operation) {
                        const std::string where =
                            pathOf(object) + " " + std::string(field.name) + ": " + describe(operation);
                        walk.calls.push_back(where);
                        const ui::CallReceiver receiver = ui::resolvePersistentCall(
                            {target, std::string(operation.className), std::string(operation.operation)});
                        if (receiver.operation == nullptr)
                            walk.problems.push_back(where + " (" + receiver.problem + ")");
                    });
            }
        }
    });
    return walk;
}

bool hasOperation(const eng::SceneObject& object, std::string_view operation) {
    const auto components = object.components();
    return std::any_of(components.begin(), components.end(), [&](const eng::Component* component) {
        return component->classInfo().findOperation(operation) != nullptr;
    });
}

// The game's scenes, registered as the game registers them, on a fresh store.
class GameScenes : public testsupport::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        world.setService<device::DeviceServices>(&device);
        scenes::registerAll(world);
    }

    device::HeadlessDevice device;
    eng::World world;
    physics::PhysicsWorld physics{world};
    input::InputSystem inputs{world};
};

// The bootstrap scene binds nothing.
constexpr const char* kOneCallOf[] = {
    nullptr, "Canvas/PlayBtn onClick: MenuScripts.PlayBtns",
    "Canvas/PausePnl/RestartBtn onClick: MySuperMarketGameManager.Restartbtn"};

class SceneBindingsTest : public GameScenes, public ::testing::WithParamInterface<int> {};
using ShopTapTags = GameScenes;

TEST_P(SceneBindingsTest, EveryPersistentCallReachesAnOperation) {
    world.loadSceneNow(GetParam());
    const Walk built = walkPersistentCalls(world);
    EXPECT_EQ(built.problems, std::vector<std::string>{});
    // The walk reaches into hidden panels: one call it must see in each scene that has any.
    if (const char* expected = kOneCallOf[GetParam()]) {
        EXPECT_NE(std::find(built.calls.begin(), built.calls.end(), expected), built.calls.end()) << expected;
    }
    // Start steps may add or copy bound objects; the bootstrap scene has moved on by then.
    world.step(testsupport::kFrame);
    if (world.sceneIndex() == GetParam()) {
        EXPECT_EQ(walkPersistentCalls(world).problems, std::vector<std::string>{});
    }
}

TEST_P(SceneBindingsTest, EveryTaggedObjectAnswersItsTapMessage) {
    world.loadSceneNow(GetParam());
    std::vector<std::string> problems;
    world.forEachObject([&](eng::SceneObject& object) {
        for (const MyTouchHandler::TapMessage& entry : MyTouchHandler::tapMessages()) {
            if (!object.compareTag(entry.tag)) continue;
            if (hasOperation(object, entry.message) != entry.received) {
                problems.push_back(pathOf(object) + (entry.received ? " has no " : " has ") +
                                   std::string(entry.message));
            }
            break; // a tap sends the message of the first tag that matches
        }
    });
    EXPECT_EQ(problems, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneBindingsTest,
                         ::testing::Values(scenes::kBootstrap, scenes::kMenu, scenes::kShop));

TEST_F(ShopTapTags, EachIsOnAnObjectOfTheShop) {
    world.loadSceneNow(scenes::kShop);
    for (const MyTouchHandler::TapMessage& entry : MyTouchHandler::tapMessages()) {
        bool found = false;
        world.forEachObject(
            [&](const eng::SceneObject& object) { found = found || object.compareTag(entry.tag); });
        EXPECT_TRUE(found) << entry.tag;
    }
}

TEST(CodeBindings, EveryOperationTheCodeNamesIsRegistered) {
    const std::vector<eng::OperationName> named = eng::operationsBoundInCode();
    for (const eng::OperationName& operation : named)
        EXPECT_FALSE(operation.operation.empty())
            << operation.className << " does not register a member bound in code";
    // Listed before main from every file of the game linked here: the pause panel's restart and
    // a delayed call among them.
    for (const char* expected : {"MySuperMarketGameManager.Restartbtn", "StartGames.Loginon"}) {
        EXPECT_TRUE(std::any_of(named.begin(), named.end(), [&](const eng::OperationName& operation) {
            return describe(operation) == expected;
        })) << expected;
    }
}

} // namespace
