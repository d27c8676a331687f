#pragma once

#include "platform/engine/FrameSystem.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/ObjectLists.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"

#include <glm/vec2.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Behaviour;
class Component;
class SceneObject;
class Random;
class Scheduler;

// The running game: scene objects, the frame loop, clocks, the shared random generator and the
// scenes by index. One frame (step) does, in this order:
//   1. input            (FrameSystem::input)
//   2. start steps due  (behaviours that became live and never started)
//   3. physics          (FrameSystem::physics: colliders, trigger-enter notifications)
//   4. frame steps      (Behaviour::update)
//   5. timed sequences and delayed calls that are due, and delayed destructions
//   6. deferred destruction
//   7. a scene load that was asked for
class World {
public:
    using SceneBuilder = std::function<void(World&)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects ------------------------------------------------------------------------
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Copies `original` with its subtree, components and field values. References inside the
    // copied subtree are pointed at the copies. The copy is named "<name>(Clone)".
    SceneObject& instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);
    SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    // Destroys the object and its subtree at the end of this frame, or `delaySeconds` of game
    // time from now.
    void destroy(SceneObject* object, float delaySeconds = 0.0f);
    // Keeps a root object (and its subtree) alive across scene loads.
    void keepAlive(SceneObject& object);

    ObjectList roots() { return ObjectList(roots_); }
    ConstObjectList roots() const { return ConstObjectList(roots_); }
    // Visits every object, parents before children, roots in order.
    void forEachObject(const std::function<void(SceneObject&)>& visit);
    void forEachObject(const std::function<void(const SceneObject&)>& visit) const;
    // Lookups see every object but those marked for destruction and the objects under them:
    // an object on its way out reads as gone, even within the frame that destroys it.
    // Visits those objects, in the same order as forEachObject.
    void forEachFindable(const std::function<void(SceneObject&)>& visit);
    void forEachFindable(const std::function<void(const SceneObject&)>& visit) const;
    // First object active in the hierarchy with this tag, in hierarchy order.
    SceneObject* findWithTag(std::string_view tag);
    const SceneObject* findWithTag(std::string_view tag) const {
        return const_cast<World*>(this)->findWithTag(tag);
    }
    std::vector<SceneObject*> findAllWithTag(std::string_view tag);
    std::vector<const SceneObject*> findAllWithTag(std::string_view tag) const;
    // A path of names from a root ("Shop/Counter/Bag"), or a name; inactive objects included.
    SceneObject* find(std::string_view pathOrName);
    const SceneObject* find(std::string_view pathOrName) const {
        return const_cast<World*>(this)->find(pathOrName);
    }
    template <class T> T* findComponent();
    template <class T> const T* findComponent() const { return const_cast<World*>(this)->findComponent<T>(); }

    // Calls the operation `operation` on every component of `target` that has one. Returns
    // whether any did; when none did, the log says so.
    bool sendMessage(SceneObject& target, std::string_view operation);

    // --- clocks, randomness, screen -------------------------------------------------------
    const Time& time() const { return time_; }
    void setTimeScale(float scale) { time_.timeScale = scale < 0.0f ? 0.0f : scale; }
    Random& random() { return *random_; }
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    // How far in from each edge of the screen the overlay's controls must stay: the device's
    // own insets and the ad banners cover the rest. The host sets them every frame; margins
    // (not a rectangle) so that they hold while the screen's size changes.
    struct ScreenMargins {
        float left = 0.0f;
        float bottom = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        friend bool operator==(const ScreenMargins&, const ScreenMargins&) = default;
    };
    ScreenMargins safeMargins() const { return safeMargins_; }
    void setSafeMargins(ScreenMargins margins) { safeMargins_ = margins; }
    Scheduler& scheduler() { return *scheduler_; }

    // --- frame --------------------------------------------------------------------------
    void step(float unscaledDeltaSeconds);
    void addSystem(FrameSystem* system);
    void removeSystem(FrameSystem* system);

    // --- scenes -------------------------------------------------------------------------
    void registerScene(int index, SceneBuilder builder);
    // Loads at the end of this frame (step 7).
    void loadScene(int index);
    // Loads at once: used by runners to begin and by tests to set up.
    void loadSceneNow(int index);
    int sceneIndex() const { return sceneIndex_; }
    uint64_t scenesLoaded() const { return scenesLoaded_; }
    // Builds objects as a scene does: every creation step waits until `build` returns.
    void build(const std::function<void()>& build);

    // The application quits: every live behaviour's onApplicationQuit.
    void quit();

    // --- services -----------------------------------------------------------------------
    template <class T> void setService(T* service) { services_[typeKey<T>()] = service; }
    template <class T> T* service() {
        auto it = services_.find(typeKey<T>());
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T> const T* service() const { return const_cast<World*>(this)->service<T>(); }

private:
    friend class SceneObject;
    friend class Component;

    // SceneObject's and Component's changes that the world carries out for them.
    void attachComponent(SceneObject& object, std::unique_ptr<Component> component);
    void setActive(SceneObject& object, bool active);
    void setEnabled(Component& component, bool enabled);
    void reparent(SceneObject& object, SceneObject* parent, bool keepWorldPose);

    template <class T> static const void* typeKey() {
        static const char key = 0;
        return &key;
    }

    // The walk behind the visits. Const, so that the const visits can use it too: it hands out
    // mutable objects, which is why it stays private.
    void visitObjects(const std::function<void(SceneObject&)>& visit, bool skipDestroyed) const;
    SceneObject& makeObject(std::string name, SceneObject* parent);
    void copySubtree(const SceneObject& original, SceneObject* parent,
                     std::map<const SceneObject*, SceneObject*>& map, std::vector<SceneObject*>& copies);
    void beginBuild() { ++buildDepth_; }
    void endBuild();
    void awaken(Component& component);
    void updateLive(Component& component);
    void refreshActive(SceneObject& object, bool parentActive);
    void runStarts();
    void runUpdates();
    void runDestroys();
    void destroyNow(SceneObject& object);
    void collectSubtree(SceneObject& object, std::vector<SceneObject*>& out);
    void unloadScene();

    // The generator and the scheduler are held apart so that this header does without theirs
    // (the standard <random>, the coroutines): users of random() or scheduler() include them.
    Time time_;
    std::unique_ptr<Random> random_;
    Vec2 screenSize_{1280.0f, 720.0f};
    ScreenMargins safeMargins_;
    std::unique_ptr<Scheduler> scheduler_;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<Behaviour*> behaviours_;
    size_t deadBehaviours_ = 0;
    bool updating_ = false; // the frame steps run: behaviours_ keeps its indices
    std::vector<Behaviour*> pendingStart_;
    std::vector<Behaviour*> startBatch_;
    std::vector<Component*> pendingAwake_;
    int buildDepth_ = 0;

    struct DelayedDestroy {
        ObjectRef object;
        double due;
    };
    std::vector<ObjectRef> pendingDestroy_;
    std::vector<DelayedDestroy> delayedDestroy_;

    std::vector<FrameSystem*> systems_;
    std::map<int, SceneBuilder> scenes_;
    int sceneIndex_ = -1;
    int pendingScene_ = -1;
    uint64_t scenesLoaded_ = 0;

    std::map<const void*, void*> services_;
};

// The object's type is left to the visit so that this header does without SceneObject's
// definition: the callers of findComponent include SceneObject.h. The visit's declared result
// lets the choice between the two forEachFindable go by this world's constness alone.
template <class T> T* World::findComponent() {
    T* found = nullptr;
    forEachFindable([&](auto& object) -> void {
        if (found == nullptr) found = object.template getComponent<T>();
    });
    return found;
}

} // namespace eng
