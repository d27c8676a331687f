/*
 * Drives small worlds frame by frame and checks when things happen: creation, enabling, starting,
 * updating, disabling and destruction of behaviours, scene changes, lookups, messages, delayed
 * calls, copying and transforms. The order of steps is read from a journal to which recorders
 * write entries of the form "name:step". Each test builds its own world, and changes that are put
 * off, such as destruction or loadScene, show only after a call to step. A journal or counter that
 * behaviours write to has to be declared before the world, so that it is destroyed after it.
 */
#include "Recorder.h"

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "support/FrameSteps.h"

#include <gtest/gtest.h>

using eng::SceneObject;
using eng::World;

namespace {

using testsupport::kFrame;

// Keeps the entries of one object and cuts off its name, so "a:awake" gives "awake" for a. The
// colon is part of the prefix, so that a does not also pick up entries of an object called ab.
std::vector<std::string> stepsOf(const Journal& journal, const std::string& name) {
    std::vector<std::string> out;
    for (const auto& e : journal.entries) {
        if (e.rfind(name + ":", 0) == 0) out.push_back(e.substr(name.size() + 1));
    }
    return out;
}

TEST(Lifecycle, SceneBuildRunsEveryCreationBeforeAnyStartThenFramesInOrder) {
    Journal journal; // outlives the world, whose teardown still writes to it
    World world;
    // The journal is set after addComponent returns, yet awake is recorded, because creation steps
    // wait until the whole build function is done.
    world.registerScene(0, [&](World& w) {
        for (const char* name : {"a", "b"})
            w.createObject(name).addComponent<Recorder>().journal = &journal;
    });
    world.loadSceneNow(0);
    // The steps run in phases over the whole scene, awake for both objects and then enable for
    // both. Nothing has started yet, as start belongs to the first frame.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"a:awake", "b:awake", "a:enable", "b:enable"}));
    world.step(kFrame);
    world.step(kFrame);
    // Start runs once, just before the first update, so two frames give one start and two updates.
    EXPECT_EQ(stepsOf(journal, "a"),
              (std::vector<std::string>{"awake", "enable", "start", "update", "update"}));
}

TEST(Lifecycle, FieldsSetDuringBuildAreVisibleInCreation) {
    World world;
    int seen = -1;
    struct Probe : eng::Cloneable<Probe, eng::Behaviour> {
        int value = 0;
        int* out = nullptr;
        // Writes through a pointer that is set only after addComponent has returned. If awake ran
        // inside addComponent, the pointer would still be null here.
        void awake() override { *out = value; }
    };
    world.build([&] {
        auto& probe = world.createObject("p").addComponent<Probe>();
        probe.out = &seen;
        probe.value = 7;
    });
    EXPECT_EQ(seen, 7);
}

TEST(Lifecycle, InactiveObjectStartsOnlyWhenShownAndDisableStopsFrameSteps) {
    Journal journal; // outlives the world, whose teardown still writes to it
    World world;
    SceneObject* hidden = nullptr;
    world.build([&] {
        hidden = &world.createObject("h");
        hidden->addComponent<Recorder>().journal = &journal;
        // Switched off while the build is still running, so the object gets its awake but no
        // enable.
        hidden->setActive(false);
    });
    world.step(kFrame);
    EXPECT_EQ(stepsOf(journal, "h"), (std::vector<std::string>{"awake"}));
    hidden->setActive(true);
    world.step(kFrame);
    // From here on no update may be recorded: the frame that follows adds nothing after the
    // disable step.
    hidden->setActive(false);
    world.step(kFrame);
    EXPECT_EQ(stepsOf(journal, "h"),
              (std::vector<std::string>{"awake", "enable", "start", "update", "disable"}));
}

TEST(Lifecycle, ChildFollowsParentActivation) {
    World world;
    SceneObject& parent = world.createObject("parent");
    SceneObject& child = world.createObject("child", &parent);
    parent.setActive(false);
    // The child's own flag does not change with its parent. Only activeInHierarchy takes the
    // parents into account, which is why switching the parent back on is enough to bring the child
    // back.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.setActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
}

TEST(Lifecycle, DestructionIsDeferredToTheEndOfTheFrameAndHandlesGoMissing) {
    Journal journal; // outlives the world, whose teardown still writes to it
    World world;
    SceneObject& object = world.createObject("d");
    object.addComponent<Recorder>().journal = &journal;
    // One handle to the object and one to its behaviour, since both have to go missing when the
    // object is destroyed.
    eng::ObjectRef ref(object);
    eng::Ref<Recorder> behaviour(object.getComponent<Recorder>());
    world.destroy(&object);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    world.step(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(behaviour);
    // Added outside a build, so creation ran before the journal was set; the frame still ran.
    EXPECT_EQ(stepsOf(journal, "d"), (std::vector<std::string>{"start", "update", "disable", "destroy"}));
}

TEST(Lifecycle, DestroyAfterDelayHappensAtThatGameTime) {
    World world;
    SceneObject& object = world.createObject("late");
    eng::ObjectRef ref(object);
    world.destroy(&object, 0.2f);
    // The object must outlive 11 frames and be gone after 13. The spare frame allows for rounding
    // when the frame times are added up to 0.2 s.
    testsupport::stepFrames(world, 11);
    EXPECT_TRUE(ref);
    world.step(kFrame);
    world.step(kFrame);
    EXPECT_FALSE(ref);
}

// Each link's destruction step makes the next link and destroys it at once.
struct Chain {
    // How many more links may be made. The first link is not counted, so 3 links left end in 4
    // destructions.
    int linksLeft = 0;
    int destroyed = 0;
};

class ChainLink : public eng::Cloneable<ChainLink, eng::Behaviour> {
public:
    Chain* chain = nullptr;
    // Ends the chain when no links are left. Otherwise it counts one down before making the next
    // link, and hands on the shared Chain so that the new link's own destruction goes on from
    // there.
    void onDestroy() override {
        ++chain->destroyed;
        if (chain->linksLeft == 0) return;
        --chain->linksLeft;
        SceneObject& next = world().createObject("link");
        next.addComponent<ChainLink>().chain = chain;
        // Asked for while the world is already carrying out destructions, so each link needs one
        // more round of the same frame.
        world().destroy(&next);
    }
};

TEST(Lifecycle, DestructionsAskedForByDestructionStepsRunInTheSameFrameUpToSixtyFourRounds) {
    // The number waiting is 1 however long the chain is, because a link makes just one successor.
    const std::string capLine = "Destructions still asked for after 64 rounds: 1 wait for the next frame";
    struct Case {
        int links;
        int destroyedInFirstFrame;
        // A running total over both frames, not the second frame's share.
        int destroyedInSecondFrame;
        bool logged;
    };
    // With 63 links to make, the first and its successors are 64 destructions, which just fit into
    // 64 rounds. With 64 one is left over: it is logged and brings the total to 65 in the next
    // frame. With 1000 each frame does 64, so the total goes from 64 to 128.
    for (const Case& c :
         {Case{3, 4, 4, false}, Case{63, 64, 64, false}, Case{64, 64, 65, true}, Case{1000, 64, 128, true}}) {
        SCOPED_TRACE(c.links);
        eng::CapturingLogSink log;
        // Lives outside the inner block because the world's teardown still runs onDestroy, which
        // writes to it.
        Chain chain{c.links, 0};
        {
            World world;
            SceneObject& first = world.createObject("link");
            first.addComponent<ChainLink>().chain = &chain;
            world.destroy(&first);
            world.step(kFrame);
            EXPECT_EQ(chain.destroyed, c.destroyedInFirstFrame);
            EXPECT_EQ(log.contains(capLine), c.logged);
            world.step(kFrame);
            EXPECT_EQ(chain.destroyed, c.destroyedInSecondFrame) << "the rest goes on in the next frame";
            chain.linksLeft = 0; // the world's teardown ends the chain
        }
    }
}

TEST(Lifecycle, StaleHandleNeverResolvesToANewObjectInTheSameSlot) {
    World world;
    SceneObject* first = &world.createObject("first");
    eng::ObjectRef ref(first);
    world.destroy(first);
    world.step(kFrame);
    // May take the place that the first object left free. A handle that remembered only the place
    // would now lead to this object.
    world.createObject("second");
    EXPECT_EQ(ref.get(), nullptr);
}

TEST(Lifecycle, QuitReachesEveryBehaviour) {
    Journal journal; // outlives the world, whose teardown still writes to it
    World world;
    world.createObject("q").addComponent<Recorder>().journal = &journal;
    // Checked before the world is torn down, so quit is still the last entry.
    world.quit();
    EXPECT_EQ(stepsOf(journal, "q").back(), "quit");
}

TEST(Scenes, LoadHappensAtFrameEndAndKeepsKeepAliveObjects) {
    World world;
    world.registerScene(1, [](World& w) { w.createObject("menu"); });
    world.registerScene(2, [](World& w) { w.createObject("shop"); });
    world.loadSceneNow(1);
    SceneObject& facade = world.createObject("facade");
    // Made after scene 1 was loaded, the object would leave together with the menu if it were not
    // kept alive.
    world.keepAlive(facade);
    eng::ObjectRef menu(world.find("menu"));
    // Only asks for the change. The index and the menu stay as they are until the step below,
    // unlike with loadSceneNow above.
    world.loadScene(2);
    EXPECT_EQ(world.sceneIndex(), 1);
    EXPECT_TRUE(menu);
    world.step(kFrame);
    EXPECT_EQ(world.sceneIndex(), 2);
    EXPECT_FALSE(menu);
    EXPECT_NE(world.find("facade"), nullptr);
    EXPECT_NE(world.find("shop"), nullptr);
}

TEST(Scenes, FindByPathNameAndTag) {
    World world;
    SceneObject& shop = world.createObject("Shop");
    SceneObject& counter = world.createObject("Counter", &shop);
    SceneObject& bag = world.createObject("Bag", &counter);
    bag.setTag("Player");
    EXPECT_EQ(world.find("Shop/Counter/Bag"), &bag);
    // A bare name matches at any depth, while a path with slashes is followed from a root down.
    EXPECT_EQ(world.find("Bag"), &bag);
    EXPECT_EQ(world.find("Shop/Nope"), nullptr);
    EXPECT_EQ(world.findWithTag("Player"), &bag);
    // The bag is still active itself; its inactive parent is enough to hide it from the tag
    // lookup.
    counter.setActive(false);
    EXPECT_EQ(world.findWithTag("Player"), nullptr) << "inactive objects are not found by tag";
}

TEST(Scenes, LookupsDoNotSeeAnObjectMarkedForDestructionNorWhatIsUnderIt) {
    World world;
    SceneObject& shop = world.createObject("Shop");
    // Shares its name with a sibling made later. As the first of the two it would win the lookup
    // if marked objects were not skipped.
    SceneObject& leaving = world.createObject("Counter", &shop);
    SceneObject& bag = world.createObject("Bag", &leaving);
    bag.setTag("Player");
    // Gives findComponent something it could wrongly find under the marked counter.
    bag.addComponent<Recorder>();
    SceneObject& staying = world.createObject("Counter", &shop);
    eng::ObjectRef handle(bag);
    world.destroy(&leaving);
    EXPECT_EQ(world.find("Shop/Counter"), &staying) << "the path goes through the one that stays";
    EXPECT_EQ(world.find("Counter"), &staying);
    EXPECT_EQ(world.find("Shop/Counter/Bag"), nullptr);
    EXPECT_EQ(world.find("Bag"), nullptr);
    EXPECT_EQ(world.findWithTag("Player"), nullptr);
    EXPECT_TRUE(world.findAllWithTag("Player").empty());
    EXPECT_EQ(world.findComponent<Recorder>(), nullptr);
    size_t visited = 0;
    world.forEachObject([&](SceneObject&) { ++visited; });
    // Shop, the two counters and the bag.
    EXPECT_EQ(visited, 4u) << "a walk over every object still sees them";
    EXPECT_TRUE(handle) << "handles go missing only when the frame ends";
}

TEST(Messages, ReachEveryReceiverOrLogOnce) {
    World world;
    eng::CapturingLogSink log;
    SceneObject& object = world.createObject("m");
    auto& a = object.addComponent<Recorder>();
    auto& b = object.addComponent<Recorder>();
    // Both recorders on the object get the one message, and the result tells whether there was a
    // receiver at all.
    EXPECT_TRUE(world.sendMessage(object, "Ping"));
    EXPECT_EQ(a.pings, 1);
    EXPECT_EQ(b.pings, 1);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(world.sendMessage(object, "OnCheckoutcounterTouched"));
    EXPECT_EQ(log.lines, (std::vector<std::string>{"SendMessage OnCheckoutcounterTouched has no receiver!"}));
}

TEST(DelayedCalls, RunAfterTheDelayAndNotAfterDestruction) {
    World world;
    SceneObject& object = world.createObject("i");
    auto& recorder = object.addComponent<Recorder>();
    recorder.invoke<&Recorder::Ping>(0.3f);
    // The call must not have run after 17 frames and must have run after 19, which leaves a frame
    // of slack around 0.3 s.
    testsupport::stepFrames(world, 17);
    EXPECT_EQ(recorder.pings, 0);
    testsupport::stepFrames(world, 2);
    EXPECT_EQ(recorder.pings, 1);

    eng::CapturingLogSink log;
    recorder.invoke<&Recorder::Unlisted>(0.1f);
    testsupport::stepFrames(world, 10);
    EXPECT_EQ(recorder.pings, 1);
    // The logged line names the class but leaves the method name after the dot blank.
    EXPECT_TRUE(log.contains("Trying to Invoke method: Recorder. couldn't be called."));

    SceneObject& doomed = world.createObject("doomed");
    doomed.addComponent<Recorder>().invoke<&Recorder::Ping>(0.1f);
    world.destroy(&doomed);
    testsupport::stepFrames(world, 10); // must not touch the freed behaviour
}

TEST(Instantiate, CopiesSubtreeFieldsAndRemapsInnerReferences) {
    Journal journal; // outlives the world, whose teardown still writes to it
    World world;
    SceneObject& outside = world.createObject("outside");
    SceneObject& original = world.createObject("item");
    original.setTag("Can");
    SceneObject& part = world.createObject("part", &original);
    auto& recorder = original.addComponent<Recorder>();
    // Only this recorder gets the journal, not the one on the part, so the last entry below has to
    // come from the copy of the item.
    recorder.journal = &journal;
    recorder.pings = 5;
    // The two targets cover both cases: this one points into the copied subtree and must follow
    // the copy, the part's points outside it and must stay as it is.
    recorder.target = part;
    auto& partRecorder = part.addComponent<Recorder>();
    partRecorder.target = outside;

    const eng::Vec3 at{1.0f, 2.0f, 3.0f};
    SceneObject& copy = world.instantiate(original, at, eng::quatFromEuler({0.0f, 90.0f, 0.0f}));
    EXPECT_EQ(copy.name(), "item(Clone)");
    EXPECT_EQ(copy.tag(), "Can");
    EXPECT_NEAR(glm::distance(copy.position(), at), 0.0f, 1e-5f);
    auto* copied = copy.getComponent<Recorder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->pings, 5);
    EXPECT_EQ(copied->target.get(), copy.child(0)) << "reference into the subtree points at the copy";
    EXPECT_EQ(copy.child(0)->getComponent<Recorder>()->target.get(), &outside) << "outside reference kept";
    // The copy writes to the same journal under its new name, so its fields and its name were in
    // place before it was enabled.
    EXPECT_EQ(journal.entries.back(), "item(Clone):enable");
}

TEST(Transform, EulerOrderIsZThenXThenY) {
    // Turning (0,0,1) by z then x(-90) then y(90): z leaves it, x(-90) tips it up to +y, y keeps it.
    const eng::Quat q = eng::quatFromEuler({-90.0f, 90.0f, 90.0f});
    const eng::Vec3 forward = q * eng::kForward;
    EXPECT_NEAR(forward.y, 1.0f, 1e-5f);
    // The angles have to come back as they went in, so y is 200 and not -160. An x of 30 keeps
    // clear of 90 degrees, where turns about y and z can no longer be told apart.
    const eng::Vec3 back = eng::eulerFromQuat(eng::quatFromEuler({30.0f, 200.0f, 10.0f}));
    EXPECT_NEAR(back.x, 30.0f, 1e-3f);
    EXPECT_NEAR(back.y, 200.0f, 1e-3f);
    EXPECT_NEAR(back.z, 10.0f, 1e-3f);
}

TEST(Transform, ReparentKeepsWorldPoseAndLocalConversionsRoundTrip) {
    World world;
    SceneObject& camera = world.createObject("camera");
    camera.setPosition({0.0f, 1.6f, 0.0f});
    camera.setEulerAngles({0.0f, 90.0f, 0.0f});
    SceneObject& box = world.createObject("box");
    box.setPosition({3.0f, 1.0f, 0.0f});
    box.setParent(&camera);
    EXPECT_NEAR(glm::distance(box.position(), eng::Vec3(3.0f, 1.0f, 0.0f)), 0.0f, 1e-5f);
    // From the camera the box is 3 along world +x and 0.6 lower. The camera's turn of 90 degrees
    // about y points its forward axis along +x, so that 3 becomes local z.
    EXPECT_NEAR(box.localPosition().z, 3.0f, 1e-5f) << "camera faces +x, so the box is straight ahead";
    const eng::Vec3 p{2.0f, -1.0f, 5.0f};
    // Going to local space and back must give the same point, which fails if the two directions
    // apply position and rotation in orders that do not undo each other.
    EXPECT_NEAR(glm::distance(camera.transformPoint(camera.inverseTransformPoint(p)), p), 0.0f, 1e-5f);
}

} // namespace
