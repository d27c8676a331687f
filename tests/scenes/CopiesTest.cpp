// A copy of a component (what a template instantiation makes) has the fields the scene
// declared and none of what the original did at run time.
#include "ads/AdmobManager.h"
#include "game/customers/BillPanels.h"
#include "game/customers/MyCounterProductTouch.h"
#include "game/customers/MyCustomersController.h"
#include "game/stock/BoxPlacings.h"
#include "game/stock/PriceControllers.h"
#include "game/stock/RackHolders.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/HeadlessDevice.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/fpkit/Interactable.h"
#include "platform/fpkit/LookRay.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/touch/ControlButton.h"
#include "platform/touch/Joystick.h"
#include "platform/touch/LookPad.h"
#include "platform/ui/InputField.h"
#include "scenes/Scenes.h"
#include "support/FrameSteps.h"
#include "support/store/StoreFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using testsupport::kFrame;

// One line of the values a check compares, so that a difference prints readably.
class Text {
public:
    // The comma fold calls put() once per argument from left to right, so two texts match only
    // when the same values come in the same order. Text(1, true) reads "1 yes ".
    template <class... V> explicit Text(const V&... values) { (put(values), ...); }
    std::string str() const { return out_.str(); }

private:
    // Catches numbers and strings, which stream as they are; the overloads below win for types
    // that need their own form. Floats print with the stream's default six significant digits, so
    // a smaller difference does not show. An enum class has no stream operator and is cast to int
    // by the caller.
    template <class V> void put(const V& value) { out_ << value << ' '; }
    void put(bool value) { out_ << (value ? "yes " : "no "); }
    void put(eng::Vec2 v) { out_ << v.x << ',' << v.y << ' '; }
    void put(eng::Vec3 v) { out_ << v.x << ',' << v.y << ',' << v.z << ' '; }
    void put(const ui::Color& c) { out_ << c.r << ',' << c.g << ',' << c.b << ',' << c.a << ' '; }
    // An object prints as its name, not its address, so two objects of the same name look alike
    // here. An unset reference prints "none" and is not followed.
    void put(const eng::ObjectRef& ref) { out_ << (ref ? ref->name() : std::string("none")) << ' '; }
    template <class C> void put(const eng::Ref<C>& ref) {
        out_ << (ref ? ref->object().name() : std::string("none")) << ' ';
    }
    // Strips the run-time wrapper and calls put() again, so the value inside finds its own
    // overload, such as the one for lists.
    template <class T> void put(const eng::RunState<T>& value) { put(static_cast<const T&>(value)); }
    // The brackets keep an empty list visible as "[] ", so it still differs from a list with one
    // element. A list with the object Target in it reads "[Target ] ".
    template <class E> void put(const std::vector<E>& list) {
        out_ << '[';
        for (const E& e : list)
            put(e);
        out_ << "] ";
    }
    // Prints the persistent calls alone, since those are what a scene declares. Listeners added
    // from code do not appear in this text; the cases read them through listenerCount() as
    // run-time state.
    template <class... A> void put(const ui::Event<A...>& event) {
        out_ << "calls:";
        for (const ui::PersistentCall& call : event.persistent)
            out_ << (call.target ? call.target->name() : "none") << '.' << call.className << '.'
                 << call.operation << ' ';
    }
    std::ostringstream out_;
};

// Everything a case needs besides its class: a world to live in and objects to point at.
struct Stage {
    // The stage only refers to its world and objects, so it must not outlive them. The test makes
    // one while building the scene and another once the scene is loaded.
    eng::World& world;
    eng::SceneObject& host;   // carries the component under test
    eng::SceneObject& target; // what its reference fields name
};

// One component class: `make` adds it to the host with declared fields that differ from a new
// one's, `dirty` (after a frame) gives it run-time state, `declared` and `run` read both back.
// A class whose run-time state shows through nothing public has no `run`.
struct CopyCase {
    // Must equal the name in the component's class info, because the test finds the copied
    // component by comparing the two.
    std::string_view className;
    // Runs inside the scene builder, before the component wakes, and returns the component it
    // added.
    std::function<eng::Component&(Stage&)> make;
    // Applied to the original alone. What it leaves must still show after one more frame, because
    // the test steps the world again before it reads the original back.
    std::function<void(eng::Component&, Stage&)> dirty;
    // Gives a component that no object holds, with nothing declared; the test uses it to see that
    // make changed something.
    std::function<std::unique_ptr<eng::Component>()> blank;
    // Read on the original after dirty has run and on the copy after its first frame, so it may
    // only include values that neither of these changes.
    std::function<std::string(const eng::Component&)> declared;
    std::function<std::string(const eng::Component&)> run;
};

// Wraps functions written for T in ones that take the base class, so that cases of different
// classes fit in one vector. The caller names T explicitly, which lets plain lambdas and nullptr
// convert to the std::function parameters.
template <class T>
CopyCase copyCase(std::string_view name, std::function<void(T&, Stage&)> declare,
                  std::function<void(T&, Stage&)> dirty, std::function<std::string(const T&)> declared,
                  std::function<std::string(const T&)> run) {
    // The casts to T hold because the components passed in come from make, from blank or from a
    // search by class name. An empty run stays empty instead of being wrapped: a wrapper would
    // count as set, pass the test's check and throw std::bad_function_call when called.
    return CopyCase{
        name,
        [declare](Stage& stage) -> eng::Component& {
            // Adds the component first and fills its fields in place; this still comes before the
            // wake, as the scene is only being built.
            T& component = stage.host.addComponent<T>();
            declare(component, stage);
            return component;
        },
        [dirty](eng::Component& c, Stage& stage) { dirty(static_cast<T&>(c), stage); },
        [] { return std::make_unique<T>(); },
        [declared](const eng::Component& c) { return declared(static_cast<const T&>(c)); },
        run ? std::function<std::string(const eng::Component&)>(
                  [run](const eng::Component& c) { return run(static_cast<const T&>(c)); })
            : nullptr,
    };
}

// The rack holders name their list and cursor differently, so both come in as member pointers,
// while deactivatedIndexes has the same name in each. With one rack named Target and the cursor at
// 1, the declared text is "[Target ] 1 ".
template <class Holder, auto Racks, auto Cursor> CopyCase rackHolderCase(std::string_view name) {
    return copyCase<Holder>(
        name,
        [](Holder& h, Stage& s) {
            (h.*Racks).push_back(s.target);
            h.*Cursor = 1;
        },
        [](Holder& h, Stage&) { h.deactivatedIndexes->push_back(0); },
        [](const Holder& h) { return Text(h.*Racks, h.*Cursor).str(); },
        [](const Holder& h) { return Text(h.deactivatedIndexes->size()).str(); });
}

// Each entry gives declare, dirty, declared and run in that order. To add a class, pick declared
// values that differ from its defaults and a dirty step that changes the run text; the test stops
// at a case that misses either.
std::vector<CopyCase> copyCases() {
    using touch::ControlButton;
    using touch::Joystick;
    using touch::LookPad;
    std::vector<CopyCase> cases = {
        copyCase<ControlButton>(
            "ControlButton",
            [](ControlButton& b, Stage& s) {
                b.action = touch::Action::Jump;
                // A persistent call is a declared field and has to reach the copy, whereas the
                // listener that dirty adds to the same event must not.
                b.onClick.addPersistent(s.target, {"Target", "Go"});
            },
            [](ControlButton& b, Stage&) {
                b.hold(4);
                b.pressAt({0.0f, 0.0f});
                b.onClick.addListener([] {});
            },
            [](const ControlButton& b) { return Text(static_cast<int>(b.action), b.onClick).str(); },
            [](const ControlButton& b) { return Text(b.finger(), b.onClick.listenerCount()).str(); }),
        copyCase<Joystick>(
            "Joystick",
            [](Joystick& j, Stage&) {
                j.radius = 40.0f;
                j.deadZone = 0.3f;
                j.baseColor = ui::Color{0.1f, 0.2f, 0.3f, 0.4f};
                j.knobColor = ui::Color{0.5f, 0.6f, 0.7f, 0.8f};
            },
            [](Joystick& j, Stage&) {
                j.begin(2, {10.0f, 10.0f});
                // The finger ends 30 to the right of where it began, inside the declared radius of
                // 40. Both the finger and the stick's value are read back.
                j.move({40.0f, 10.0f});
            },
            [](const Joystick& j) { return Text(j.radius, j.deadZone, j.baseColor, j.knobColor).str(); },
            [](const Joystick& j) { return Text(j.finger(), j.value()).str(); }),
        copyCase<LookPad>(
            "LookPad", [](LookPad& p, Stage&) { p.degreesPerPixel = 0.5f; },
            [](LookPad& p, Stage&) {
                p.begin(3, {0.0f, 0.0f});
                p.move({10.0f, 0.0f});
            },
            [](const LookPad& p) { return Text(p.degreesPerPixel).str(); },
            [](const LookPad& p) { return Text(p.finger()).str(); }),
        copyCase<ui::InputField>(
            "InputField",
            [](ui::InputField& f, Stage& s) {
                f.placeholder = "name";
                // The text "Ann" has 3 characters and the limit is 8, so the limit leaves it
                // whole.
                f.setCharacterLimit(8);
                f.setText("Ann");
                f.fontSize = 20.0f;
                f.onEndEdit.addPersistent(s.target, {"Target", "Save"});
            },
            [](ui::InputField& f, Stage&) {
                // Focus and the onValueChanged listener belong to the running field, so a copy of
                // a focused field must come out unfocused and without that listener.
                f.focus();
                f.onValueChanged.addListener([](const std::string&) {});
            },
            [](const ui::InputField& f) {
                return Text(f.placeholder, f.characterLimit(), f.text(), f.fontSize, f.onEndEdit).str();
            },
            [](const ui::InputField& f) {
                return Text(f.isFocused(), f.onValueChanged.listenerCount()).str();
            }),
        copyCase<audio::AudioSource>(
            "AudioSource",
            [](audio::AudioSource& a, Stage&) {
                auto clip = std::make_shared<audio::AudioClip>();
                // The source has to be playing still after the extra frame the test steps before
                // reading it back, so the clip is long and looped.
                clip->lengthSeconds = 3.0f;
                a.clip = clip;
                a.loop = true;
                a.volume = 0.5f;
            },
            [](audio::AudioSource& a, Stage&) { a.play(); },
            [](const audio::AudioSource& a) {
                return Text(a.clip != nullptr, a.loop, a.volume, a.playOnAwake).str();
            },
            [](const audio::AudioSource& a) { return Text(a.isPlaying()).str(); }),
        copyCase<physics::Rigidbody>(
            "Rigidbody",
            [](physics::Rigidbody& r, Stage&) {
                r.mass = 3.0f;
                r.isKinematic = true;
                // Velocity is compared as a declared value after two frames of the original and
                // one of the copy. Gravity is off so that falling cannot make the two differ.
                r.useGravity = false;
                r.setVelocity({1.0f, 2.0f, 3.0f});
            },
            [](physics::Rigidbody&, Stage&) {},
            [](const physics::Rigidbody& r) {
                return Text(r.mass, r.isKinematic, r.useGravity, r.velocity()).str();
            },
            nullptr),
        copyCase<anim::Animator>(
            "Animator",
            [](anim::Animator& a, Stage&) {
                a.states = {anim::AnimatorState{"Walk", 2.0f, true}};
                a.defaultState = "Walk";
            },
            [](anim::Animator& a, Stage&) { a.play("Wave"); },
            [](const anim::Animator& a) {
                // Text has no overload for an animator state, so the names are gathered into a
                // list first. The result here is "[Walk ] Walk ".
                std::vector<std::string> names;
                for (const anim::AnimatorState& s : a.states)
                    names.push_back(s.name);
                return Text(names, a.defaultState).str();
            },
            [](const anim::Animator& a) { return Text(a.currentState()).str(); }),
        copyCase<fpkit::LookRay>(
            "LookRay",
            [](fpkit::LookRay& r, Stage& s) {
                r.maxDistance = 4.0f;
                r.layerMask = 6u;
                r.reticle = s.target;
            },
            [](fpkit::LookRay&, Stage&) {},
            [](const fpkit::LookRay& r) { return Text(r.maxDistance, r.layerMask, r.reticle).str(); },
            nullptr),
        copyCase<fpkit::Interactable>(
            "Interactable",
            [](fpkit::Interactable& i, Stage& s) {
                i.onPickedUp.addPersistent(s.target, {"Target", "Lift"});
            },
            [](fpkit::Interactable& i, Stage&) { i.onDropped.addListener([] {}); },
            [](const fpkit::Interactable& i) { return Text(i.onPickedUp).str(); },
            [](const fpkit::Interactable& i) { return Text(i.onDropped.listenerCount()).str(); }),
        copyCase<MyCounterProductTouch>(
            "MyCounterProductTouch",
            [](MyCounterProductTouch& t, Stage&) { t.Beep = std::make_shared<audio::AudioClip>(); },
            [](MyCounterProductTouch&, Stage&) {},
            [](const MyCounterProductTouch& t) { return Text(t.Beep != nullptr).str(); }, nullptr),
        copyCase<MyCustomersController>(
            "MyCustomersController",
            [](MyCustomersController& c, Stage& s) {
                c.Shopping_bag = s.target;
                c.Cash = s.target;
            },
            [](MyCustomersController& c, Stage& s) {
                // The instantiated lists hold object references like declared fields do, but are
                // filled during play. A copy that kept them would refer to objects that belong to
                // the original customer.
                c.instantiatedMilks.push_back(s.target);
                c.takenCans()->push_back(2);
            },
            [](const MyCustomersController& c) { return Text(c.Shopping_bag, c.Cash).str(); },
            [](const MyCustomersController& c) {
                return Text(c.instantiatedCans, c.instantiatedMilks, c.instantiatedCrackerz,
                            c.takenCans()->size(), c.takenMilks()->size(), c.takenCrackerz()->size())
                    .str();
            }),
        copyCase<SodaBillPanel>(
            "SodaBillPanel",
            [](SodaBillPanel& p, Stage& s) {
                p.Congrats = s.target;
                // The saved price goes along to a copy, while what AddFive() leaves in the panel's
                // counters must not.
                p.savedPrice = 7.5f;
            },
            [](SodaBillPanel& p, Stage&) { p.AddFive(); },
            [](const SodaBillPanel& p) { return Text(p.Congrats, p.savedPrice, p.face().className).str(); },
            [](const SodaBillPanel& p) {
                return Text(p.givingCashAmount(), p.addedValueCount(), p.clearing()).str();
            }),
        copyCase<MySodaCanPlacing>(
            "MySodaCanPlacing",
            [](MySodaCanPlacing& p, Stage& s) {
                p.trays.push_back(s.target);
                p.moveDuration = 2.0f;
                p.trayLayerMask = 4u;
            },
            [](MySodaCanPlacing&, Stage&) {},
            [](const MySodaCanPlacing& p) {
                return Text(p.trays, p.moveDuration, p.trayLayerMask, p.kind().className).str();
            },
            nullptr),
        copyCase<AdmobManager>(
            "AdmobManager",
            [](AdmobManager& m, Stage&) {
                m._TestMode = false;
                m.StopShowingAdsOnLowEndDevices = true;
                // Two empty entries are enough, since only the size of the list is compared.
                m._BannerAdUnit.resize(2);
                m.SecondslimitToShowAppOpen = 9;
            },
            [](AdmobManager& m, Stage&) {
                m._bannerLoaded.assign(5, true);
                m._bannerShowing.assign(5, true);
            },
            [](const AdmobManager& m) {
                return Text(m._TestMode, m.StopShowingAdsOnLowEndDevices, m._BannerAdUnit.size(),
                            m.SecondslimitToShowAppOpen)
                    .str();
            },
            [](const AdmobManager& m) {
                return Text(m._bannerLoaded.size(), m._bannerShowing.size(), m._bannerViews.size(),
                            m.bannerAdIds().size(), m.tablesBuilt())
                    .str();
            }),
        rackHolderCase<MySodaCanRackHolder, &MySodaCanRackHolder::SodacanRacks,
                       &MySodaCanRackHolder::currentSodacanIndex>("MySodaCanRackHolder"),
        rackHolderCase<MilkRackHolder, &MilkRackHolder::MilkRacks, &MilkRackHolder::currentMilkIndex>(
            "MilkRackHolder"),
        rackHolderCase<MyCrackerzRackHolder, &MyCrackerzRackHolder::SodacanRacks,
                       &MyCrackerzRackHolder::currentSodacanIndex>("MyCrackerzRackHolder"),
    };
    return cases;
}

class CopiesTest : public testsupport::StoreFixture {
protected:
    // The world comes first because physics and inputs are built from it; members are destroyed in
    // reverse, so both go before it.
    eng::World world;
    physics::PhysicsWorld physics{world};
    input::InputSystem inputs{world};
    device::HeadlessDevice device;
};

// For each case this builds a scene with an original and an untouched twin, dirties the original,
// instantiates its object and compares texts: declared values against the original, run-time state
// against the twin.
TEST_F(CopiesTest, ACopyHasTheDeclaredFieldsAndStartsItsRunTimeStateAfresh) {
    constexpr int kScene = 100;
    for (const CopyCase& c : copyCases()) {
        SCOPED_TRACE(std::string(c.className));
        // Built as a scene, so that the components wake once their fields are declared. The
        // fresh one gets the same start as the original and is what a copy should look like.
        eng::Component* original = nullptr;
        eng::Component* fresh = nullptr;
        // The builder captures locals of this pass by reference and stays registered after the
        // pass ends. The next pass therefore has to register its own under the same index before
        // it loads.
        world.registerScene(kScene, [&](eng::World& w) {
            // Both components point at this one object, so their reference fields print the same
            // name.
            eng::SceneObject& target = w.createObject("Target");
            Stage stage{w, w.createObject("Host"), target};
            original = &c.make(stage);
            Stage freshStage{w, w.createObject("Fresh"), target};
            fresh = &c.make(freshStage);
        });
        world.loadSceneNow(kScene);
        // The first frame lets the components start before dirty runs, so that starting cannot
        // overwrite the state dirty sets.
        world.step(kFrame);
        // The builder's stage was local to it, so a new one is made from the original's object and
        // the target found by name.
        Stage stage{world, original->object(), *world.find("Target")};
        c.dirty(*original, stage);

        eng::SceneObject& copyHost = world.instantiate(original->object());
        // Gives the copy its own start. State that starting builds is then present in both the
        // copy and the twin, which is why the twin is the measure and not a blank component.
        world.step(kFrame);
        const eng::Component* copy = nullptr;
        for (const eng::Component* component : copyHost.components()) {
            if (component->classInfo().name() == c.className) copy = component;
        }
        // A failed assertion leaves the whole test, so the cases after this one do not run.
        ASSERT_NE(copy, nullptr);

        const std::unique_ptr<eng::Component> blank = c.blank();
        // Without this check a copy that lost its fields and fell back to defaults would pass. One
        // differing value is enough to satisfy it, so each field a case means to cover needs a
        // value of its own that is not the default.
        ASSERT_NE(c.declared(*original), c.declared(*blank)) << "the case declares nothing";
        EXPECT_EQ(c.declared(*copy), c.declared(*original));
        if (c.run) {
            // Guards the next comparison: if dirty had no visible effect, a copy that wrongly kept
            // run-time state would look just like the twin.
            ASSERT_NE(c.run(*original), c.run(*fresh)) << "the case leaves no run-time state";
            EXPECT_EQ(c.run(*copy), c.run(*fresh));
        }
    }
}

// Every component the three scenes build, whatever its class: a copy is not attached, live or
// started, is enabled as the original is, and names the same objects in its declared
// reference fields.
TEST_F(CopiesTest, EveryComponentOfTheScenesCopiesNoEngineState) {
    // Reference fields that are run-time state: a copy starts them empty.
    const std::set<std::string> runTimeFields = {"MyCustomersController.instantiatedCans",
                                                 "MyCustomersController.instantiatedMilks",
                                                 "MyCustomersController.instantiatedCrackerz"};
    world.setService<device::DeviceServices>(&device);
    scenes::registerAll(world);
    std::set<std::string> classes;
    // The walk covers whatever scene the world is in after the step, which may no longer be the
    // one loaded if that scene moves on by itself. Meeting a class twice only repeats its checks.
    for (const int scene : {scenes::kBootstrap, scenes::kMenu, scenes::kShop}) {
        world.loadSceneNow(scene);
        world.step(kFrame);
        world.forEachObject([&](eng::SceneObject& object) {
            for (eng::Component* original : object.components()) {
                const eng::ClassInfo& info = original->classInfo();
                SCOPED_TRACE(std::string(info.name()) + " on " + object.name());
                classes.insert(std::string(info.name()));
                // Unlike instantiate, this yields a bare component that no object holds. Nothing
                // is added to the world during the walk, and the copy is gone at the end of the
                // pass.
                const std::unique_ptr<eng::Component> copy = original->clone();
                // Compares addresses, so the copy must report the very same class info. A class
                // that inherited its base's clone() would return a base object and fail here.
                EXPECT_EQ(&copy->classInfo(), &info);
                EXPECT_FALSE(copy->isAttached());
                EXPECT_FALSE(copy->isActiveAndEnabled());
                // The enabled setting is copied even though the copy is not active: being active
                // also takes a live object to sit on.
                EXPECT_EQ(copy->enabled(), original->enabled());
                // Only behaviours have a started state, so other components skip this check.
                if (const auto* behaviour = dynamic_cast<const eng::Behaviour*>(copy.get())) {
                    EXPECT_FALSE(behaviour->started());
                }
                for (const eng::ClassInfo::ReferenceField& field : info.fields()) {
                    const std::string name = std::string(info.name()) + "." + std::string(field.name);
                    // Fields in the run-time set must be empty in the copy however many objects
                    // the original holds; the others must match in number.
                    const size_t count = runTimeFields.contains(name) ? 0 : field.count(*original);
                    // Has to stop on a mismatch, because the loop below reads the copy by index up
                    // to count. Inside this lambda it leaves only the current object, and the walk
                    // goes on with the next.
                    ASSERT_EQ(field.count(*copy), count) << name;
                    for (size_t i = 0; i < count; ++i)
                        EXPECT_EQ(field.get(*copy, i), field.get(*original, i)) << name << " " << i;
                }
            }
        });
    }
    // The walk reached the scenes' own classes, not only the engine's.
    EXPECT_TRUE(classes.contains("MyCustomersController"));
    EXPECT_TRUE(classes.contains("SodaBillPanel"));
    EXPECT_TRUE(classes.contains("AdmobManager"));
}

} // namespace
