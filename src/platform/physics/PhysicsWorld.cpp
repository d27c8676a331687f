#include "platform/physics/PhysicsWorld.h"

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/physics/Body.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RayQuery.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriggerPairs.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace physics {

using detail::Body;
using detail::poseOf;

namespace {

constexpr float kGravity = -9.81f;
constexpr int kMultipointIterations = 3;
constexpr size_t kInitialBodies = 256;
constexpr size_t kInitialContacts = 32;

// Bullet skips a pair when neither object is awake, and it keeps colliders without a rigidbody
// asleep for good; a trigger must still notice a collider standing still in it. Only pairs of
// two sleeping rigidbodies are skipped.
class ContactDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!a->isActive() && !b->isActive() && !a->isStaticObject() && !b->isStaticObject()) return false;
        return a->checkCollideWith(b) && b->checkCollideWith(a);
    }
};

// Whether a body is where the narrow phase last saw it: not moved since the last trigger pass
// and not being simulated. A pair of two such bodies keeps the contacts it has.
bool resting(Body& body) {
    return !body.moved && !(body.dynamic && body.rigid().isActive());
}

// The narrow phase skips a pair that it has seen before when neither body has moved since:
// its contacts cannot have changed, and colliders resting against each other (a box on a
// shelf, a trigger around a counter) would otherwise be worked out again at every step. A pair
// met for the first time is always worked out.
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    if (pair.m_algorithm != nullptr && resting(Body::of(*pair.m_pProxy0)) &&
        resting(Body::of(*pair.m_pProxy1)))
        return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Which pairs the narrow phase looks at: those where a contact can matter, a trigger or a
// simulated body, never two colliders of one object. Decided when a pair first appears, so a
// body whose settings change is put into Bullet anew.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        const Body& a = Body::of(*proxy0);
        const Body& b = Body::of(*proxy1);
        if (&a.object() == &b.object()) return false;
        return a.trigger || b.trigger || a.dynamic || b.dynamic;
    }
};

// A pair that began to overlap; `first` is the trigger (the lower slot when both are).
struct Contact {
    eng::Ref<Collider> first;
    eng::Ref<Collider> second;
};

// onTriggerEnter(other) on every component of `target`, for as long as both still exist.
void notifyAll(const eng::ObjectRef& target, const eng::Ref<Collider>& other) {
    for (size_t i = 0;; ++i) {
        eng::SceneObject* object = target.get();
        Collider* collider = other.get();
        if (object == nullptr || collider == nullptr || i >= object->components().size()) return;
        object->components()[i]->onTriggerEnter(*collider);
    }
}

} // namespace

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner) : owner(owner) {
        // Several contact points per convex pair from the first touch, so a box landing flat on
        // a mesh stays flat instead of tipping over the first point found.
        configuration.setConvexConvexMultipointIterations(kMultipointIterations, kMultipointIterations);
        bullet.setGravity(btVector3(0.0f, kGravity, 0.0f));
        // Resting colliders are brought up to date when they move, not every step.
        bullet.setForceUpdateAllAabbs(false);
        bullet.getPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.setNearCallback(nearCallback);
        bodies.reserve(kInitialBodies);
        live.reserve(kInitialBodies);
        contacts.reserve(kInitialContacts);
    }

    ~Impl() {
        for (auto& body : bodies) {
            if (body != nullptr) takeOut(*body);
        }
    }

    Body* bodyOf(const Collider& collider) const {
        if (collider.registration_.world != &owner || collider.registration_.slot == 0) return nullptr;
        return bodies[collider.registration_.slot - 1].get();
    }

    uint32_t create(Collider& collider) {
        uint32_t slot;
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
        } else {
            bodies.emplace_back();
            slot = static_cast<uint32_t>(bodies.size());
        }
        bodies[slot - 1] = std::make_unique<Body>(collider, slot);
        return slot;
    }

    void destroy(uint32_t slot) {
        Body& body = *bodies[slot - 1];
        leave(body);
        bodies[slot - 1].reset();
        freeSlots.push_back(slot);
    }

    void putIn(Body& body) {
        bullet.addRigidBody(&body.rigid(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        body.inBullet = true;
        ++inBullet;
        if (body.dynamic) ++dynamicInBullet;
    }

    void takeOut(Body& body) {
        if (!body.inBullet) return;
        wakeTouching([&body](const Body& other) { return &other == &body; });
        bullet.removeRigidBody(&body.rigid());
        body.inBullet = false;
        --inBullet;
        if (body.dynamic) --dynamicInBullet;
    }

    // Applies the body's settings and puts it into Bullet if it belongs there.
    void place(Body& body) {
        takeOut(body);
        body.applyConfig();
        if (body.live && body.hasShape()) putIn(body);
    }

    void enter(Body& body) {
        if (body.live) return;
        body.live = true;
        body.liveIndex = live.size();
        live.push_back(&body);
        if (body.meshOutdated()) body.rebuildMesh();
        body.applyPose(poseOf(body.object()));
        body.moved = true; // being enabled counts as arriving where it is
        refreshObject(body.object());
        if (!body.inBullet) place(body);
    }

    void leave(Body& body) {
        if (!body.live) return;
        body.live = false;
        Body* last = live.back();
        live[body.liveIndex] = last;
        last->liveIndex = body.liveIndex;
        live.pop_back();
        takeOut(body);
        pairs.forget(body.slot());
        if (body.rigidbody != nullptr) {
            body.rigidbody = nullptr;
            refreshObject(body.object()); // another collider of the object may take the rigidbody
        }
    }

    // Gives the object's live rigidbody to its first live box collider.
    void refreshObject(eng::SceneObject& object) {
        Rigidbody* rigidbody = nullptr;
        for (auto* component : object.components()) {
            auto* candidate = dynamic_cast<Rigidbody*>(component);
            if (candidate != nullptr && candidate->registration_.world == &owner &&
                candidate->isActiveAndEnabled()) {
                rigidbody = candidate;
                break;
            }
        }
        bool taken = false;
        for (auto* component : object.components()) {
            auto* collider = dynamic_cast<Collider*>(component);
            Body* body = collider != nullptr ? bodyOf(*collider) : nullptr;
            if (body == nullptr || !body->live) continue;
            Rigidbody* wanted = nullptr;
            if (rigidbody != nullptr && !taken && body->box() != nullptr) {
                wanted = rigidbody;
                taken = true;
            }
            if (body->rigidbody != wanted) {
                body->rigidbody = wanted;
                place(*body);
            }
        }
    }

    // Brings one live body up to date with its collider and object.
    void read(Body& body) {
        if (body.meshOutdated()) {
            takeOut(body);
            body.rebuildMesh();
            body.applyPose(poseOf(body.object()));
            body.moved = true;
            place(body);
            return;
        }
        if (body.configOutdated()) place(body);
        // Most objects stand still: their pose is only worked out when their transform changed.
        const uint32_t transform = body.object().transformVersion();
        if (transform != body.seenTransform || body.shapeOutdated()) {
            body.seenTransform = transform;
            const detail::Pose now = poseOf(body.object());
            if (body.poseOutdated(now)) {
                body.applyPose(now);
                if (body.inBullet) bullet.updateSingleAabb(&body.rigid());
                body.moved = true;
            }
        }
        if (body.dynamic && body.rigidbody->velocitySet_) {
            body.rigidbody->velocitySet_ = false;
            body.rigid().setLinearVelocity(detail::toBullet(body.rigidbody->velocity_));
            body.rigid().activate(true);
        }
    }

    void syncAll() {
        for (size_t i = 0; i < live.size(); ++i)
            read(*live[i]);
    }

    // Wakes the sleeping rigidbodies that share a contact with a body for which `matches`
    // holds: Bullet leaves a resting body asleep when what it rests on goes or moves.
    template <class Matches> void wakeTouching(Matches&& matches) {
        if (dynamicInBullet == 0) return;
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            Body& a = Body::of(*manifold->getBody0());
            Body& b = Body::of(*manifold->getBody1());
            if (b.dynamic && !b.rigid().isActive() && matches(a)) b.rigid().activate(true);
            if (a.dynamic && !a.rigid().isActive() && matches(b)) a.rigid().activate(true);
        }
    }

    void simulate(float deltaTime) {
        if (dynamicInBullet == 0 || !(deltaTime > 0.0f)) return;
        wakeTouching([](const Body& other) { return other.moved; });
        bullet.stepSimulation(deltaTime, kMaxStepsPerFrame, kFixedStep);
        for (Body* body : live) {
            if (body->dynamic && body->inBullet && body->writeBack()) body->moved = true;
        }
    }

    // Finds the trigger pairs that began to overlap and queues their notifications.
    void detect() {
        bullet.performDiscreteCollisionDetection();
        pairs.begin();
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            const Body& a = Body::of(*manifold->getBody0());
            const Body& b = Body::of(*manifold->getBody1());
            if (!a.trigger && !b.trigger) continue;
            for (int j = 0; j < manifold->getNumContacts(); ++j) {
                if (manifold->getContactPoint(j).getDistance() <= 0.0f) {
                    pairs.report(a.slot(), b.slot());
                    break;
                }
            }
        }
        contacts.clear();
        pairs.end(
            [this](uint32_t slot) { return bodies[slot - 1]->moved; },
            [this](uint32_t slotA, uint32_t slotB) {
                Body* a = bodies[slotA - 1].get();
                Body* b = bodies[slotB - 1].get();
                if (!a->trigger) std::swap(a, b);
                contacts.push_back({eng::Ref<Collider>(&a->collider()), eng::Ref<Collider>(&b->collider())});
            });
        for (Body* body : live)
            body->moved = false;
    }

    // Game code runs here: it may disable, move or destroy colliders and objects, or load a
    // scene, so only our own list is walked and every reference is checked before use.
    void deliver() {
        delivering = true;
        for (size_t i = 0; i < contacts.size(); ++i) {
            const Contact contact = contacts[i];
            Collider* first = contact.first.get();
            Collider* second = contact.second.get();
            if (first == nullptr || second == nullptr || !first->isActiveAndEnabled() ||
                !second->isActiveAndEnabled())
                continue;
            notifyAll(eng::ObjectRef(&first->object()), contact.second);
            // The first half may have destroyed the second object.
            if (Collider* stillThere = contact.second.get())
                notifyAll(eng::ObjectRef(&stillThere->object()), contact.first);
        }
        contacts.clear();
        delivering = false;
    }

    // Bullet's default pools hold 4096 contact manifolds and as many collision algorithms, over
    // 4 MB written at every start; a shop has a few dozen contacts at most, and Bullet takes more
    // from the heap should a pool ever run out.
    static btDefaultCollisionConstructionInfo poolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }

    PhysicsWorld& owner;
    btDefaultCollisionConfiguration configuration{poolSizes()};
    ContactDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    PairFilter filter;
    btDiscreteDynamicsWorld bullet{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<std::unique_ptr<Body>> bodies; // by slot - 1; null when free
    std::vector<uint32_t> freeSlots;
    std::vector<Body*> live;             // bodies of live colliders
    std::vector<Rigidbody*> rigidbodies; // registered with this world
    size_t inBullet = 0;
    size_t dynamicInBullet = 0;
    detail::TriggerPairs pairs;
    std::vector<Contact> contacts;
    bool delivering = false;
};

// --- PhysicsWorld ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::PhysicsWorld(eng::World& world) : PhysicsWorld() {
    owner_ = &world;
    world.addSystem(this);
    world.setService<PhysicsWorld>(this);
    // Colliders that became live before this world existed join now.
    world.forEachObject([this](eng::SceneObject& object) {
        for (size_t i = 0; i < object.components().size(); ++i) {
            eng::Component* component = object.components()[i];
            if (!component->isActiveAndEnabled()) continue;
            if (auto* collider = dynamic_cast<Collider*>(component);
                collider && collider->registration_.world == nullptr) {
                collider->registration_.world = this;
                enable(*collider);
            } else if (auto* rigidbody = dynamic_cast<Rigidbody*>(component);
                       rigidbody && rigidbody->registration_.world == nullptr) {
                rigidbody->registration_.world = this;
                enable(*rigidbody);
            }
        }
    });
}

PhysicsWorld::~PhysicsWorld() {
    if (owner_ != nullptr) {
        owner_->removeSystem(this);
        if (owner_->service<PhysicsWorld>() == this) owner_->setService<PhysicsWorld>(nullptr);
    }
    // Components that outlive this world must not call back into it.
    for (auto& body : impl_->bodies) {
        if (body == nullptr) continue;
        body->collider().registration_.world = nullptr;
        body->collider().registration_.slot = 0;
    }
    for (Rigidbody* rigidbody : impl_->rigidbodies)
        rigidbody->registration_.world = nullptr;
}

PhysicsWorld* PhysicsWorld::of(eng::World& world) {
    return world.service<PhysicsWorld>();
}

const PhysicsWorld* PhysicsWorld::of(const eng::World& world) {
    return world.service<PhysicsWorld>();
}

std::optional<RaycastHit> PhysicsWorld::raycast(const eng::Ray& ray, float maxDistance, uint32_t layerMask,
                                                bool hitTriggers) {
    const float length = glm::length(ray.direction);
    if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance > 0.0f)) return std::nullopt;
    if (!std::isfinite(ray.origin.x) || !std::isfinite(ray.origin.y) || !std::isfinite(ray.origin.z))
        return std::nullopt;
    const eng::Vec3 direction = ray.direction / length;
    impl_->syncAll();
    detail::RayQuery query(ray.origin, direction, std::min(maxDistance, kMaxRaycastDistance), layerMask,
                           hitTriggers);
    query.run(impl_->broadphase);
    if (query.hitBody == nullptr) return std::nullopt;
    RaycastHit hit;
    hit.collider = &query.hitBody->collider();
    hit.object = &query.hitBody->object();
    hit.point = ray.origin + direction * query.distance;
    hit.normal = query.normal;
    hit.distance = query.distance;
    return hit;
}

void PhysicsWorld::syncTransforms() {
    impl_->syncAll();
}

eng::Vec3 PhysicsWorld::gravity() const {
    return detail::toVec3(impl_->bullet.getGravity());
}

void PhysicsWorld::setGravity(eng::Vec3 gravity) {
    impl_->bullet.setGravity(detail::toBullet(gravity));
}

size_t PhysicsWorld::colliderCount() const {
    return impl_->inBullet;
}

void PhysicsWorld::physics(eng::World& world) {
    if (impl_->delivering) return; // a trigger handler stepping the world again
    impl_->syncAll();
    impl_->simulate(world.time().deltaTime);
    impl_->detect();
    impl_->deliver();
}

void PhysicsWorld::enable(Collider& collider) {
    if (collider.registration_.world != this) return;
    if (collider.registration_.slot == 0) collider.registration_.slot = impl_->create(collider);
    impl_->enter(*impl_->bodyOf(collider));
}

void PhysicsWorld::disable(Collider& collider) {
    if (Body* body = impl_->bodyOf(collider)) impl_->leave(*body);
}

void PhysicsWorld::release(Collider& collider) {
    if (impl_->bodyOf(collider) != nullptr) impl_->destroy(collider.registration_.slot);
    collider.registration_.slot = 0;
    collider.registration_.world = nullptr;
}

void PhysicsWorld::enable(Rigidbody& rigidbody) {
    auto& list = impl_->rigidbodies;
    if (std::find(list.begin(), list.end(), &rigidbody) == list.end()) list.push_back(&rigidbody);
    impl_->refreshObject(rigidbody.object());
}

void PhysicsWorld::disable(Rigidbody& rigidbody) {
    impl_->refreshObject(rigidbody.object());
}

void PhysicsWorld::release(Rigidbody& rigidbody) {
    auto& list = impl_->rigidbodies;
    list.erase(std::remove(list.begin(), list.end(), &rigidbody), list.end());
    rigidbody.registration_.world = nullptr;
}

} // namespace physics
