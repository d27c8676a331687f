/*
 * Owns the objects of one scene graph and runs their life, from creation through frame steps to
 * destruction. Components are attached first, then awakened, then enabled or disabled by one rule
 * as their own switch and their object's activity change, and started before their first update.
 * step() drives a frame in a fixed order: clocks, input, starts, physics, updates, scheduler,
 * destructions, then a requested scene load. Destruction is queued and carried out in rounds, so a
 * pointer taken during the updates normally stays good until the frame's end. Objects sit in one
 * owning store, while parent, child and root lists hold plain pointers into it.
 */
#include "platform/engine/World.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/ClassInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <fmt/format.h>

namespace eng {

namespace {

// Destruction steps may ask for more destructions; a frame runs at most this many rounds of
// them, so that a chain that never ends cannot hang it.
constexpr size_t kDestroyRounds = 64;

} // namespace

// The scheduler keeps a reference to time_, so it reads the very clocks that step() advances.
World::World() : random_(std::make_unique<Random>()), scheduler_(std::make_unique<Scheduler>(time_)) {
    behaviours_.reserve(1024);
    pendingStart_.reserve(256);
    startBatch_.reserve(256);
    pendingDestroy_.reserve(64);
    delayedDestroy_.reserve(64);
}

World::~World() {
    // Every object goes through its destruction steps, keep-alive ones too.
    scheduler_->clear();
    // Only roots are queued, since destroyNow() takes the whole subtree with each. The scheduler
    // is cleared again after the destruction steps because they may have begun new sequences, and
    // those go before the objects they belong to. Whatever the rounds left over is freed by the
    // final clear.
    for (SceneObject* root : roots_) {
        if (!root->destroyPending_) {
            root->destroyPending_ = true;
            pendingDestroy_.push_back(ObjectRef(root));
        }
    }
    runDestroys();
    scheduler_->clear();
    objects_.clear();
}

// --- objects -------------------------------------------------------------------------------

SceneObject& World::makeObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& result = *object;
    // storeIndex_ is the object's place in objects_, which lets destroyNow() free it without a
    // search. The store holds owning pointers, so its growth never moves the object itself and the
    // returned reference stays valid.
    result.storeIndex_ = objects_.size();
    result.sceneIndex_ = sceneIndex_;
    objects_.push_back(std::move(object));
    if (parent != nullptr) {
        result.parent_ = parent;
        parent->children_.push_back(&result);
        result.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(&result);
    }
    return result;
}

SceneObject& World::createObject(std::string name, SceneObject* parent) {
    return makeObject(std::move(name), parent);
}

// Sets the component's links to its object and world before any callback can run. During a build
// the component only joins pendingAwake_, and endBuild() awakens it later; otherwise it is
// awakened and, if its object is active, enabled before this returns.
void World::attachComponent(SceneObject& object, std::unique_ptr<Component> component) {
    Component& added = *component;
    added.engine_.object = &object;
    added.engine_.world = this;
    object.components_.push_back(std::move(component));
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(&added);
        return;
    }
    awaken(added);
    updateLive(added);
}

// Runs the creation step at most once. The flag goes up before awake(), so a nested call returns
// at once, and a behaviour takes its place in the update list first. Neither enabled_ nor the
// object's activity matters here: a component on an inactive object is awakened too.
void World::awaken(Component& component) {
    if (component.engine_.awake) return;
    component.engine_.awake = true;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        behaviour->steps_.updateIndex = behaviours_.size();
        behaviours_.push_back(behaviour);
    }
    component.awake();
}

void World::build(const std::function<void()>& buildObjects) {
    beginBuild();
    buildObjects();
    endBuild();
}

// Builds nest, and only the outermost end awakens anything: with two builds open, the inner end
// takes the depth from 2 to 1 and returns, and the outer one reaches 0 and handles the components
// of both. The list is swapped out because the creation steps may open builds of their own.
void World::endBuild() {
    if (--buildDepth_ > 0) return;
    // Every creation step first, then the enable steps: singletons exist before anyone looks.
    std::vector<Component*> batch;
    batch.swap(pendingAwake_);
    for (Component* component : batch)
        awaken(*component);
    for (Component* component : batch)
        updateLive(*component);
}

// Copies an object and its descendants depth first, so the subtree's root is the first entry of
// `copies`. It must run inside a build: the cloned components then wait, and none awakens while
// its fields still refer to the original.
void World::copySubtree(const SceneObject& original, SceneObject* parent,
                        std::map<const SceneObject*, SceneObject*>& map, std::vector<SceneObject*>& copies) {
    SceneObject& copy = makeObject(original.name_, parent);
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.activeSelf_ = original.activeSelf_;
    // Worked out from the new parent, not copied: an original under an inactive parent can have an
    // active copy elsewhere. The transform fields below are set directly, as a new object starts
    // out marked stale.
    copy.activeInHierarchy_ = original.activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
    copy.localPosition_ = original.localPosition_;
    copy.localRotation_ = original.localRotation_;
    copy.localScale_ = original.localScale_;
    map[&original] = &copy;
    copies.push_back(&copy);
    for (const auto& component : original.components_)
        attachComponent(copy, component->clone());
    for (const SceneObject* child : original.children_)
        copySubtree(*child, &copy, map, copies);
}

// The pose is in world space. Name, pose and references are all settled before endBuild(), so
// creation steps see the finished copy. Inside an outer build those steps wait until that build
// ends as well.
SceneObject& World::instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                SceneObject* parent) {
    beginBuild();
    std::map<const SceneObject*, SceneObject*> map;
    std::vector<SceneObject*> copies;
    copySubtree(original, parent, map, copies);
    SceneObject& root = *copies.front();
    root.name_ = original.name_ + "(Clone)";
    root.setPosition(position);
    root.setRotation(rotation);
    // A reference to an object within the copied subtree is led to its copy; one to an object
    // outside it, or a null one, is kept. This needs the complete map, because a field may refer
    // to an object copied later than its own.
    auto remap = [&map](SceneObject* target) -> SceneObject* {
        auto it = map.find(target);
        return it == map.end() ? target : it->second;
    };
    const std::function<SceneObject*(SceneObject*)> remapFn = remap;
    for (SceneObject* copy : copies) {
        for (auto& component : copy->components_) {
            for (const auto& field : component->classInfo().fields())
                field.remap(*component, remapFn);
        }
    }
    endBuild();
    return root;
}

SceneObject& World::instantiate(const SceneObject& original, SceneObject* parent) {
    return instantiate(original, original.position(), original.rotation(), parent);
}

// Queues the destruction; nothing is freed here. The pending flag keeps an object from being
// queued twice. A delayed request leaves the flag alone, so the object can still be found until
// its time comes.
void World::destroy(SceneObject* object, float delaySeconds) {
    if (object == nullptr) return;
    if (delaySeconds > 0.0f) {
        // The delay counts from the scheduler's moment rather than the frame's clock. In a
        // sequence due at 2.0 that resumes in a frame at 2.05, a delay of 1 falls due at 3.0, not
        // 3.05.
        delayedDestroy_.push_back({ObjectRef(object), scheduler_->gameNow() + delaySeconds});
        return;
    }
    if (object->destroyPending_) return;
    object->destroyPending_ = true;
    pendingDestroy_.push_back(ObjectRef(object));
}

// The mark goes on the topmost ancestor, because unloadScene() looks at roots only. Keeping one
// object therefore keeps the whole tree it stands in at the time of the call.
void World::keepAlive(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent_ != nullptr)
        root = root->parent_;
    root->keepAlive_ = true;
}

// Visits parents before children and siblings in list order. Pushing in reverse gives this: with
// roots A (children B, C) and D, the stack starts as D, A, and the visits go A, B, C, D. Children
// are read after the visit, so those a visitor adds to the current object are visited too, while
// new roots are not. The stack holds plain pointers: a visitor may call destroy(), which only
// queues, but must not free objects.
void World::visitObjects(const std::function<void(SceneObject&)>& visit, bool skipDestroyed) const {
    // Copy the roots: a visitor may create objects.
    std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        SceneObject* object = stack.back();
        stack.pop_back();
        // Skipping here leaves out the whole subtree, so descendants of a doomed object are hidden
        // even before their own flags are set.
        if (skipDestroyed && object->destroyPending_) continue;
        visit(*object);
        for (auto it = object->children_.rbegin(); it != object->children_.rend(); ++it)
            stack.push_back(*it);
    }
}

void World::forEachObject(const std::function<void(SceneObject&)>& visit) {
    visitObjects(visit, false);
}

void World::forEachObject(const std::function<void(const SceneObject&)>& visit) const {
    visitObjects([&visit](const SceneObject& object) { visit(object); }, false);
}

void World::forEachFindable(const std::function<void(SceneObject&)>& visit) {
    visitObjects(visit, true);
}

void World::forEachFindable(const std::function<void(const SceneObject&)>& visit) const {
    visitObjects([&visit](const SceneObject& object) { visit(object); }, true);
}

// Gives the first match in visiting order, or null. Inactive objects are passed over, unlike in
// find(), which looks at names whatever the activity.
SceneObject* World::findWithTag(std::string_view tag) {
    SceneObject* found = nullptr;
    forEachFindable([&](SceneObject& object) {
        if (found == nullptr && object.activeInHierarchy_ && object.tag_ == tag) found = &object;
    });
    return found;
}

std::vector<SceneObject*> World::findAllWithTag(std::string_view tag) {
    std::vector<SceneObject*> found;
    forEachFindable([&](SceneObject& object) {
        if (object.activeInHierarchy_ && object.tag_ == tag) found.push_back(&object);
    });
    return found;
}

std::vector<const SceneObject*> World::findAllWithTag(std::string_view tag) const {
    const std::vector<SceneObject*> found = const_cast<World*>(this)->findAllWithTag(tag);
    return {found.begin(), found.end()};
}

// A text with a slash is a path from the roots, matched one level at a time; anything else is a
// name looked for in the whole graph. A path follows the first sibling that matches and does not
// go back to try another of the same name.
SceneObject* World::find(std::string_view pathOrName) {
    if (pathOrName.find('/') != std::string_view::npos) {
        SceneObject* current = nullptr;
        size_t begin = 0;
        // For "A/B" the parts are [0, 1) and [2, 3); begin then becomes 4, past the size of 3, and
        // the loop ends. A trailing slash yields one last empty part, which only an object with an
        // empty name can match.
        while (begin <= pathOrName.size()) {
            size_t end = pathOrName.find('/', begin);
            if (end == std::string_view::npos) end = pathOrName.size();
            const std::string_view part = pathOrName.substr(begin, end - begin);
            SceneObject* next = nullptr;
            for (SceneObject* candidate : current == nullptr ? roots_ : current->children_) {
                if (candidate->name_ == part && !candidate->destroyPending_) {
                    next = candidate;
                    break;
                }
            }
            if (next == nullptr) return nullptr;
            current = next;
            begin = end + 1;
        }
        return current;
    }
    SceneObject* found = nullptr;
    forEachFindable([&](SceneObject& object) {
        if (found == nullptr && object.name_ == pathOrName) found = &object;
    });
    return found;
}

bool World::sendMessage(SceneObject& target, std::string_view operation) {
    bool received = false;
    // By index: a receiver may add components.
    for (size_t i = 0; i < target.components_.size(); ++i) {
        // The component is held by an owning pointer, so this reference survives growth of the
        // list during the call. Neither activity nor enabled_ is checked: components that are not
        // live receive the message too.
        Component& component = *target.components_[i];
        if (const ClassInfo::Operation* op = component.classInfo().findOperation(operation)) {
            op->call(component);
            received = true;
        }
    }
    if (!received) Log::write("SendMessage " + std::string(operation) + " has no receiver!");
    return received;
}

// --- activation ----------------------------------------------------------------------------

void World::setActive(SceneObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    refreshActive(object, object.parent_ ? object.parent_->activeInHierarchy_ : true);
}

// An object is active only if its own flag and all its ancestors' flags are set. Its components
// are updated before its children, so on activation a parent's callbacks run ahead of those below
// it.
void World::refreshActive(SceneObject& object, bool parentActive) {
    const bool wasActive = object.activeInHierarchy_;
    const bool nowActive = parentActive && object.activeSelf_;
    object.activeInHierarchy_ = nowActive;
    if (wasActive != nowActive) {
        // By index: a callback may add components or children.
        for (size_t i = 0; i < object.components_.size(); ++i) {
            Component& component = *object.components_[i];
            if (!nowActive) {
                // Deactivating the object stops its behaviours' sequences, even those of a
                // disabled behaviour, but leaves their delayed calls. Switching a component off
                // through setEnabled() stops neither.
                if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) scheduler_->stopAllOf(*behaviour);
            }
            updateLive(component);
        }
    }
    // An activation callback may have switched the object again (and refreshed the children
    // itself): the children follow the object as it is now.
    for (size_t i = 0; i < object.children_.size(); ++i)
        refreshActive(*object.children_[i], object.activeInHierarchy_);
}

void World::setEnabled(Component& component, bool enabled) {
    if (component.enabled_ == enabled) return;
    component.enabled_ = enabled;
    updateLive(component);
}

// The one rule for going live: awake, enabled and on an active object. Callbacks run only when the
// result changes, so callers may ask at any time.
void World::updateLive(Component& component) {
    const SceneObject& object = *component.engine_.object;
    const bool shouldBeLive = component.engine_.awake && component.enabled_ && object.activeInHierarchy_;
    if (shouldBeLive == component.engine_.live) return;
    // Recorded before the callback, which may switch the component again. If onEnable() disables
    // its own component, the nested call finds it live, runs onDisable() and leaves the right
    // state behind.
    component.engine_.live = shouldBeLive;
    if (shouldBeLive) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
            // The start step is queued the first time the behaviour goes live. The two flags keep
            // it from being queued twice when it is switched off and on before runStarts().
            if (!behaviour->steps_.started && !behaviour->steps_.pendingStart) {
                behaviour->steps_.pendingStart = true;
                pendingStart_.push_back(behaviour);
            }
        }
        component.onEnable();
    } else {
        component.onDisable();
    }
}

// Does nothing if the parent is unchanged or lies inside the object's own subtree. Otherwise the
// object becomes the last child of its new parent, or the last root when that is null.
void World::reparent(SceneObject& object, SceneObject* parent, bool keepWorldPose) {
    if (parent == object.parent_) return;
    for (SceneObject* p = parent; p != nullptr; p = p->parent_) {
        if (p == &object) return; // would make a cycle
    }
    // Read before the links change, since both come from the old parent. An object at world (5, 0,
    // 0) put under an unturned, unscaled parent at (2, 0, 0) gets the local position (3, 0, 0).
    // The local scale is kept, so the world scale may change.
    const Vec3 worldPosition = object.position();
    const Quat worldRotation = object.rotation();
    std::vector<SceneObject*>& from = object.parent_ ? object.parent_->children_ : roots_;
    from.erase(std::remove(from.begin(), from.end(), &object), from.end());
    object.parent_ = parent;
    object.markWorldDirty(true);
    if (parent != nullptr) {
        parent->children_.push_back(&object);
    } else {
        roots_.push_back(&object);
    }
    if (keepWorldPose) {
        object.setPosition(worldPosition);
        object.setRotation(worldRotation);
    }
    refreshActive(object, parent ? parent->activeInHierarchy_ : true);
}

// --- frame ---------------------------------------------------------------------------------

void World::addSystem(FrameSystem* system) {
    systems_.push_back(system);
}

void World::removeSystem(FrameSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void World::step(float unscaledDeltaSeconds) {
    time_.unscaledDeltaTime = unscaledDeltaSeconds;
    // At a time scale of 0.5, a frame of 0.02 s moves game time by 0.01 s and real time by 0.02 s;
    // at 0, game time stands still while frames go on.
    time_.deltaTime = unscaledDeltaSeconds * time_.timeScale;
    time_.realtime += unscaledDeltaSeconds;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    for (FrameSystem* system : systems_)
        system->input(*this);
    runStarts();
    for (FrameSystem* system : systems_)
        system->physics(*this);
    runUpdates();
    scheduler_->step();
    for (size_t i = 0; i < delayedDestroy_.size();) {
        if (delayedDestroy_[i].due <= time_.time + kDeadlineTolerance) {
            destroy(delayedDestroy_[i].object.get());
            // The last entry fills the gap, and i stays put so that this entry is checked as well.
            // An object already gone resolves to null, which destroy() ignores.
            delayedDestroy_[i] = delayedDestroy_.back();
            delayedDestroy_.pop_back();
        } else {
            ++i;
        }
    }
    runDestroys();
    if (pendingScene_ >= 0) {
        const int index = pendingScene_;
        // Cleared before loading, so a creation step of the new scene can ask for another load,
        // which then waits for the end of the next frame.
        pendingScene_ = -1;
        loadSceneNow(index);
    }
}

// Works on a swapped-out batch: behaviours that go live during these steps queue for the next
// frame, and cannot disturb the list being walked.
void World::runStarts() {
    startBatch_.clear();
    startBatch_.swap(pendingStart_);
    for (Behaviour* behaviour : startBatch_) {
        if (behaviour == nullptr) continue; // destroyed by an earlier start step of the batch
        behaviour->steps_.pendingStart = false;
        if (behaviour->steps_.started || !behaviour->engine_.live) continue; // re-queued when live again
        behaviour->steps_.started = true;
        behaviour->start();
    }
    startBatch_.clear();
}

namespace {
// With many behaviours (a hundred thousand walkers), each frame step begins with a cache miss on
// the behaviour: the loop asks for it some steps ahead. Fetching its object's transform lines
// too cost more than it saved, for plain behaviours (15 against 7 ns each at 100,000) and for
// walkers (94 against 65 ns under a parent): most frame steps read only a part of their object,
// and the hardware's own prefetcher follows objects made one after another.
constexpr size_t kPrefetchAhead = 8;
} // namespace

void World::runUpdates() {
    // Behaviours added by a frame step wait for the next frame. The list is not compacted
    // while the steps run (see runDestroys), so a frame step that destroys objects at once
    // (an immediate scene load) leaves every index in place.
    updating_ = true;
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < count) {
            if (const Behaviour* later = behaviours_[i + kPrefetchAhead]) __builtin_prefetch(later);
        }
        Behaviour* behaviour = behaviours_[i];
        // Checked at the moment of the call, since an earlier update may have destroyed the
        // behaviour or switched it off. One first enabled during this loop has not started and
        // waits for the next frame.
        if (behaviour != nullptr && behaviour->engine_.live && behaviour->steps_.started) behaviour->update();
    }
    updating_ = false;
}

void World::collectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (SceneObject* child : object.children_)
        collectSubtree(*child, out);
}

// Takes down a whole subtree in stages: mark it all, run the disable steps, run the destruction
// steps, detach, free. Since freeing comes last, a callback can still reach the other objects of
// the subtree, and no onDestroy() runs before the disable pass is over.
void World::destroyNow(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    collectSubtree(object, subtree);
    for (SceneObject* o : subtree)
        o->destroyPending_ = true;
    for (SceneObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& component = *o->components_[i];
            if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
                scheduler_->stopAllOf(*behaviour);
                scheduler_->cancelInvokesOf(*behaviour);
            }
            if (component.engine_.live) {
                // Set directly instead of through updateLive(), whose rule would still find the
                // component live: its enabled and active flags have not changed.
                component.engine_.live = false;
                component.onDisable();
            }
        }
    }
    for (SceneObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& component = *o->components_[i];
            // A component whose creation step never ran, as when its object dies during a build,
            // gets no destruction step and has no place in the update list.
            if (component.engine_.awake) component.onDestroy();
            if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
                if (component.engine_.awake) {
                    // The slot is emptied, not erased, so that the updateIndex of the others holds
                    // and runUpdates() can go on by index. runDestroys() closes the gaps later.
                    behaviours_[behaviour->steps_.updateIndex] = nullptr;
                    ++deadBehaviours_;
                }
                if (behaviour->steps_.pendingStart) {
                    pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), behaviour),
                                        pendingStart_.end());
                    // runStarts() may be walking this batch right now, so the entry becomes null,
                    // which it skips, instead of being removed.
                    std::replace(startBatch_.begin(), startBatch_.end(), behaviour,
                                 static_cast<Behaviour*>(nullptr));
                }
            }
        }
        // onDestroy may have added components to the pending creations of a build under way.
        pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(),
                                           [o](Component* c) { return c->engine_.object == o; }),
                            pendingAwake_.end());
    }
    // Detach the subtree root, then free every object of it.
    std::vector<SceneObject*>& siblings = object.parent_ ? object.parent_->children_ : roots_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
    for (SceneObject* o : subtree) {
        const size_t index = o->storeIndex_;
        std::unique_ptr<SceneObject> owned = std::move(objects_[index]);
        // The last object moves into the gap: with five objects, freeing index 1 moves the one at
        // 4 there and sets its index to 1. If the freed object is itself the last, its slot is
        // already empty and must not be read.
        if (index + 1 != objects_.size()) {
            objects_[index] = std::move(objects_.back());
            objects_[index]->storeIndex_ = index;
        }
        objects_.pop_back();
        // `owned` frees the object, its components and its registry slot here.
    }
}

void World::runDestroys() {
    // Until no destruction is asked for, or the rounds are used up: the rest waits for the next frame.
    for (size_t round = 0; !pendingDestroy_.empty(); ++round) {
        if (round == kDestroyRounds) {
            Log::write(fmt::format("Destructions still asked for after {} rounds: {} wait for the next frame",
                                   kDestroyRounds, pendingDestroy_.size()));
            break;
        }
        std::vector<ObjectRef> batch;
        // Requests made by the destruction steps go into the emptied queue and form the next
        // round. References are resolved one by one, because an object may have been freed with an
        // ancestor earlier in the batch.
        batch.swap(pendingDestroy_);
        for (const ObjectRef& ref : batch) {
            if (SceneObject* object = ref.get()) destroyNow(*object);
        }
    }
    // While updates run the gaps stay, and the count stays above zero, so a later call closes
    // them. Every updateIndex is then renumbered, as destroyNow() relies on it to find the slot.
    if (deadBehaviours_ > 0 && !updating_) {
        behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
        for (size_t i = 0; i < behaviours_.size(); ++i)
            behaviours_[i]->steps_.updateIndex = i;
        deadBehaviours_ = 0;
    }
}

// --- scenes --------------------------------------------------------------------------------

void World::registerScene(int index, SceneBuilder builder) {
    scenes_[index] = std::move(builder);
}

// Only notes the request, which step() carries out at the end of the frame. A later request in the
// same frame replaces an earlier one, and a negative index counts as none.
void World::loadScene(int index) {
    pendingScene_ = index;
}

// Destroys at once every root not marked keep-alive, together with its subtree. Other destructions
// already queued are carried out by the same call.
void World::unloadScene() {
    std::vector<SceneObject*> doomed;
    for (SceneObject* root : roots_) {
        if (!root->keepAlive_) doomed.push_back(root);
    }
    for (SceneObject* root : doomed) {
        if (!root->destroyPending_) {
            root->destroyPending_ = true;
            pendingDestroy_.push_back(ObjectRef(root));
        }
    }
    runDestroys();
}

// An unknown index is logged and leaves the current scene as it is. Otherwise the old scene goes
// first, so objects made by its destruction steps still carry the old scene index and the
// builder's objects the new one.
void World::loadSceneNow(int index) {
    auto it = scenes_.find(index);
    if (it == scenes_.end()) {
        Log::write("Scene with build index " + std::to_string(index) + " could not be loaded");
        return;
    }
    unloadScene();
    sceneIndex_ = index;
    ++scenesLoaded_;
    SceneBuilder builder = it->second; // the builder may register scenes
    build([&] { builder(*this); });
}

// Tells every awakened component, including those on inactive objects or objects waiting for
// destruction. Nothing is destroyed here.
void World::quit() {
    forEachObject([](SceneObject& object) {
        for (size_t i = 0; i < object.components_.size(); ++i) {
            if (object.components_[i]->engine_.awake) object.components_[i]->onApplicationQuit();
        }
    });
}

} // namespace eng
