/*
 * Keeps a Bullet world in step with the scene's colliders and Rigidbodies. Each enabled component
 * has a record, reached through its physicsEntry_, and Bullet's objects point back at those
 * records. A solid collider on or below a body becomes part of that body's shape; a static one or
 * a trigger gets a collision object of its own. Arrivals and edits mostly set flags, which Resolve
 * acts on at the next step or query. Step then pushes scene changes into Bullet, simulates, writes
 * poses back and gathers contacts, in that order.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/ArrivalList.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Transform.h"

namespace {
// Collision groups. A trigger riding on a body sees everything solid; a trigger of its own,
// like a static collider, sees only what moves with a body. Triggers never see triggers.
constexpr int kDynamic = btBroadphaseProxy::DefaultFilter;
constexpr int kStatic = btBroadphaseProxy::StaticFilter;
constexpr int kKinematic = btBroadphaseProxy::KinematicFilter;
constexpr int kTrigger = btBroadphaseProxy::SensorTrigger;
// Bullet's own groups use the bits up to 32, so this one is free.
constexpr int kLooseTrigger = 64;
// Bullet pairs two objects only if each one's group is in the other's mask, so a pairing has to be
// allowed on both sides. A loose trigger and a static collider, for example, leave each other out.
constexpr int kDynamicMask = kDynamic | kStatic | kKinematic | kTrigger | kLooseTrigger;
constexpr int kKinematicMask = kDynamic | kTrigger | kLooseTrigger;
constexpr int kStaticMask = kDynamic | kTrigger;
constexpr int kTriggerMask = kDynamic | kStatic | kKinematic;
constexpr int kLooseTriggerMask = kDynamic | kKinematic;

// What a collision object's user pointer holds.
constexpr int kColliderObject = 1, kBodyObject = 2;

constexpr float kMinExtent = 0.005f;  // thinner shapes are made this thick
// Bullet takes a mass of zero to mean a body that cannot move, so a dynamic body is kept above it.
constexpr float kMinMass = 0.001f;
constexpr float kSweepFrom = 0.05f;  // m a body moves in a step before it is swept
constexpr int kSweptSteps = 3;       // steps a swept body waits for its impact's contact

btVector3 ToBt(Vector3 v) {
  return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
Quaternion FromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}
btTransform PoseOf(Vector3 p, Quaternion q) {
  return btTransform(ToBt(q.normalized()), ToBt(p));
}
Vector3 Abs(Vector3 v) {
  return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

// Expects a scale without negative parts; callers pass it through Abs. A sphere grows with the
// largest axis, a capsule's radius with the larger of x and z and its height with y, since
// Bullet's round shapes cannot be stretched unevenly.
std::unique_ptr<btCollisionShape> MakeShape(ColliderShape kind, Vector3 size, float radius,
                                            float height, Vector3 scale) {
  switch (kind) {
    case ColliderShape::Sphere:
      return std::make_unique<btSphereShape>(
          std::max(radius * std::max({scale.x, scale.y, scale.z}), kMinExtent));
    case ColliderShape::Capsule: {
      float r = std::max(radius * std::max(scale.x, scale.z), kMinExtent);
      // Bullet's capsule height leaves out the caps. Radius 0.5 and height 2 at a y scale of 2
      // give 4 - 1 = 3; a capsule shorter than its caps gets 0 and becomes a sphere.
      return std::make_unique<btCapsuleShape>(r, std::max(height * scale.y - 2 * r, 0.0f));
    }
    default: {
      Vector3 half = Vector3::Scale(Abs(size), scale) * 0.5f;
      half = {std::max(half.x, kMinExtent), std::max(half.y, kMinExtent),
              std::max(half.z, kMinExtent)};
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // The margin has to stay below the half extents. A half extent of 0.5 keeps 0.04, while the
      // thinnest box, at 0.005, gets 0.0025.
      box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
      return box;
    }
  }
}

// True for a pose with no offset and no turn. In a rotation matrix a diagonal of ones leaves
// nothing for the other entries, so three of them are enough to test.
bool Centred(const btTransform& t) {
  const btMatrix3x3& m = t.getBasis();
  return t.getOrigin().length2() < 1e-10f && std::abs(m[0][0] - 1) < 1e-6f &&
         std::abs(m[1][1] - 1) < 1e-6f && std::abs(m[2][2] - 1) < 1e-6f;
}

// One simple shape and its place. Bullet's compound keeps bare pointers to its children, so
// whoever takes the leaves must hold their shapes as long as the compound is in use.
struct Leaf {
  std::unique_ptr<btCollisionShape> shape;
  btTransform local;  // on the collider's object
};

// A compound gives one leaf for each part, so possibly none; the other kinds give exactly one. The
// collider's centre is added before scaling: centre (0, 1, 0) with a part at (2, 0, 0) and scale 2
// puts the leaf at (4, 2, 0).
std::vector<Leaf> LeavesOf(const Collider& c, Vector3 scale) {
  std::vector<Leaf> leaves;
  if (c.shape() == ColliderShape::Compound) {
    for (const ColliderPart& p : c.parts)
      leaves.push_back({MakeShape(p.shape, p.size, p.radius, p.height, scale),
                        PoseOf(Vector3::Scale(c.center + p.center, scale), p.rotation)});
  } else {
    leaves.push_back({MakeShape(c.shape(), c.size, c.radius, c.height, scale),
                      PoseOf(Vector3::Scale(c.center, scale), Quaternion::identity())});
  }
  return leaves;
}

bool SameParts(const std::vector<ColliderPart>& a, const std::vector<ColliderPart>& b) {
  return std::equal(
      a.begin(), a.end(), b.begin(), b.end(), [](const ColliderPart& x, const ColliderPart& y) {
        return x.shape == y.shape && x.center == y.center && x.rotation == y.rotation &&
               x.size == y.size && x.radius == y.radius && x.height == y.height;
      });
}

struct BodyRec;

// The physics world's record of one collider. Once placed, it is either a part of a body, with no
// object here, or an object of its own. A compound without parts can be placed and still have no
// object, so code that uses the object has to check for it.
struct ColliderRec {
  size_t arrival = 0;
  Collider* collider = nullptr;
  BodyRec* body = nullptr;  // a solid part of this body, or the body a trigger rides on
  bool placed = false;
  // A static collider or a trigger is an object of its own, standing where its transform is.
  std::unique_ptr<btCollisionObject> object;
  // Holds what the object points to: the single shape, or the children followed by their compound.
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  // The pose of a lone shape on its collider goes here and is multiplied into the object's pose,
  // which spares it a compound.
  btTransform offset = btTransform::getIdentity();
  // What the shapes were made from, to notice changes.
  bool trigger = false;
  Vector3 center, size, scale;
  float radius = 0, height = 0;
  std::vector<ColliderPart> parts;
  Vector3 position;
  Quaternion rotation;
  uint64_t poseStamp = 0;  // the transform's, when the pose was last compared

  // Other code goes by these copies, not the live fields, so that a collider whose isTrigger has
  // just been switched is still taken out in the way it was put in.
  void Snapshot() {
    trigger = collider->isTrigger;
    center = collider->center;
    size = collider->size;
    radius = collider->radius;
    height = collider->height;
    parts = collider->parts;
  }
  // Compares exactly. The scale is left out, as SyncObject looks after it for objects of their
  // own.
  bool Changed() const {
    return trigger != collider->isTrigger || center != collider->center || size != collider->size ||
           radius != collider->radius || height != collider->height ||
           !SameParts(parts, collider->parts);
  }
};

// The physics world's record of one Rigidbody. A compound collider of three pieces stands once in
// parts but three times in children, which follows the child order of Bullet's compound. The
// Bullet body points at shape, and shape may point at leaves, so both must last as long as the
// body uses them.
struct BodyRec {
  size_t arrival = 0;
  Rigidbody* rb = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCollisionShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> leaves;
  std::vector<ColliderRec*> parts;
  std::vector<ColliderRec*> children;  // compound child index → the collider it came from
  bool inWorld = false;
  // True from the start, so that the first Resolve gives the body its shape and puts it into the
  // world.
  bool rebuild = true;
  // Settings as last applied.
  bool kinematic = false, frozen = false, gravity = true;
  float mass = 0, drag = -1, angularDrag = -1;
  Vector3 centre;    // the centre of mass, local: Bullet's body sits there
  Vector3 position;  // the transform's pose as the world last saw it
  Quaternion rotation;
  std::vector<ObjectRef<Collider>> touched;  // solid contacts at the last step
  btVector3 before{0, 0, 0};                 // its velocity as the step began
  // The closing speed a sweep took off it short of static geometry, for the contact that
  // follows a step or two later: that contact is the impact, at the speed it came in with.
  float swept = 0;
  int sweptSteps = 0;
};

// Where Bullet's body sits for a transform's pose: at the centre of mass.
btTransform CentrePose(const BodyRec& b, Vector3 p, Quaternion q) {
  btTransform pose = PoseOf(p, q);
  // With the centre of mass at (0, 1, 0), an unturned transform at the origin puts the body at (0,
  // 1, 0). WriteBack goes the other way with the negated centre.
  if (b.centre != Vector3{}) pose.setOrigin(pose * ToBt(b.centre));
  return pose;
}

// Finds the collider behind a hit or a contact. An object of its own names it directly; for a
// body, the child index of its compound picks it. The result is null if the index is out of range
// or that collider has been taken out since the shape was built.
Collider* ColliderAt(const btCollisionObject* o, int child) {
  if (o->getUserIndex() == kColliderObject)
    return static_cast<ColliderRec*>(o->getUserPointer())->collider;
  auto* b = static_cast<BodyRec*>(o->getUserPointer());
  // Such a body may carry the bare shape with no compound round it, and then the index passed in
  // is no child index.
  if (b->children.size() == 1) child = 0;
  if (child < 0 || child >= int(b->children.size()) || !b->children[size_t(child)]) return nullptr;
  return b->children[size_t(child)]->collider;
}

// Null for a static collider or a loose trigger; for a riding trigger, the body it rides on.
BodyRec* BodyOf(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyObject) return static_cast<BodyRec*>(o->getUserPointer());
  return static_cast<ColliderRec*>(o->getUserPointer())->body;
}

// Parts of a body are solid, so only an object of its own can be a trigger.
bool IsTriggerObject(const btCollisionObject* o) {
  return o->getUserIndex() == kColliderObject &&
         static_cast<ColliderRec*>(o->getUserPointer())->trigger;
}

// The object itself counts as below the root, since the walk starts at its own transform.
bool Below(const GameObject* object, const GameObject* root) {
  for (Transform* t = object->transform(); t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

// Solid colliders only, and none of the object that asks.
bool Hittable(const btBroadphaseProxy* proxy, const GameObject* ignore) {
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (IsTriggerObject(o)) return false;
  if (!ignore) return true;
  // A body is judged by the object of its Rigidbody, so ignoring that object, or one above it,
  // leaves out all of its parts together.
  const GameObject* owner =
      o->getUserIndex() == kBodyObject
          ? static_cast<BodyRec*>(o->getUserPointer())->rb->gameObject()
          : static_cast<ColliderRec*>(o->getUserPointer())->collider->gameObject();
  return !Below(owner, ignore);
}

// Keeps the nearest hit of a ray. Lowering m_closestHitFraction makes Bullet pass over whatever
// lies farther, so each result that arrives replaces the one before.
struct NearestRay : btCollisionWorld::RayResultCallback {
  const GameObject* ignore = nullptr;
  int child = -1;
  btVector3 normal;
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Hittable(proxy, ignore); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool inWorld) override {
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    // For a compound Bullet puts the child's index in this field. A plain shape has no such info,
    // and ColliderAt copes with the -1.
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    normal = inWorld ? r.m_hitNormalLocal
                     : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// The nearest static surface a moving shape would pass into.
struct StaticAhead : btCollisionWorld::ClosestConvexResultCallback {
  btVector3 direction;
  StaticAhead(const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), direction(to - from) {
    // Poses as a dynamic body, which static colliders accept, and looks for the static group
    // alone. Other bodies and triggers therefore do not shorten the sweep.
    m_collisionFilterGroup = kDynamic;
    m_collisionFilterMask = kStatic;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
    btVector3 n = inWorld
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(direction) >= 0) return m_closestHitFraction;  // sliding along or leaving
    return ClosestConvexResultCallback::addSingleResult(r, inWorld);
  }
};

// Like StaticAhead, but it also meets bodies and remembers the child it hit. Overriding
// needsCollision replaces Bullet's test of groups and masks with Hittable.
struct NearestSweep : btCollisionWorld::ConvexResultCallback {
  const GameObject* ignore = nullptr;
  btVector3 direction;
  const btCollisionObject* hit = nullptr;
  int child = -1;
  btVector3 normal, point;
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Hittable(proxy, ignore); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool inWorld) override {
    btVector3 n = inWorld
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A surface the move slides along or leaves does not stop it.
    if (n.dot(direction) >= 0) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    hit = r.m_hitCollisionObject;
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    normal = n;
    // Despite its name, Bullet gives this point in world space.
    point = r.m_hitPointLocal;
    return r.m_hitFraction;
  }
};
}  // namespace

// Members are destroyed from last to first, so the Bullet world goes before the solver,
// broadphase, dispatcher and configuration it points to. The records go before the world, which is
// why PhysicsWorld's destructor first empties it through Clear.
struct PhysicsWorld::Impl {
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;

  ArrivalList<ColliderRec> colliders;
  ArrivalList<BodyRec> bodies;
  std::vector<ObjectRef<Collider>> reshaped;  // whose shape fields may have changed
  bool unplaced = false;                      // some collider waits for a place in the world
  bool ownersChanged = false;                 // a body came or went: colliders may belong elsewhere

  void CreateWorld();
  BodyRec* OwnerOf(Collider* c) const;
  void Place(ColliderRec& r);
  void Unplace(ColliderRec& r);
  void Rebuild(BodyRec& b);
  void Configure(BodyRec& b);
  void AddToWorld(BodyRec& b);
  void Resolve(bool poll);
  void SyncBody(BodyRec& b);
  void SyncObject(ColliderRec& r);
  void SyncMoved();
  void WriteBack(BodyRec& b);
  void Sweep(BodyRec& b, float dt);
  void GatherContacts();
};

// Takes the old pieces down in reverse order of building, because the world uses the others to the
// end. All objects must be out of the old world before this is called.
void PhysicsWorld::Impl::CreateWorld() {
  world.reset();
  solver.reset();
  broadphase.reset();
  dispatcher.reset();
  config.reset();
  config = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                    solver.get(), config.get());
  world->setGravity(btVector3(0, 0, 0));  // each body carries its own
  // Static colliders keep their bounds until they move; moving ones update themselves.
  world->setForceUpdateAllAabbs(false);
}

// Finds the nearest Rigidbody on the object or above it that has a record here. One without a
// record, such as a body not yet added, is passed over and the search goes on upwards.
BodyRec* PhysicsWorld::Impl::OwnerOf(Collider* c) const {
  for (Transform* t = c->transform(); t; t = t->parent())
    if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->physicsEntry_)
      return static_cast<BodyRec*>(rb->physicsEntry_);
  return nullptr;
}

// Gives a collider its place from its current fields and transform. A solid one under a body
// merely joins the body's list, and Rebuild makes its shape; the others get a collision object at
// once.
void PhysicsWorld::Impl::Place(ColliderRec& r) {
  r.Snapshot();
  r.placed = true;
  r.body = OwnerOf(r.collider);
  if (r.body && !r.trigger) {
    r.body->parts.push_back(&r);
    r.body->rebuild = true;
    return;
  }
  Transform* t = r.collider->transform();
  t->WatchMoves();  // an object of its own is synced when it moves, never polled
  r.scale = Abs(t->lossyScale());
  r.position = t->position();
  r.rotation = t->rotation();
  std::vector<Leaf> leaves = LeavesOf(*r.collider, r.scale);
  // The record counts as placed but has no object, so it is not tried again until something about
  // it changes.
  if (leaves.empty()) return;  // a compound with no parts
  btCollisionShape* shape = nullptr;
  if (leaves.size() == 1) {
    r.offset = leaves[0].local;
    shape = leaves[0].shape.get();
    r.shapes.push_back(std::move(leaves[0].shape));
  } else {
    auto compound = std::make_unique<btCompoundShape>();
    for (Leaf& l : leaves) {
      compound->addChildShape(l.local, l.shape.get());
      r.shapes.push_back(std::move(l.shape));
    }
    r.offset = btTransform::getIdentity();
    shape = compound.get();
    r.shapes.push_back(std::move(compound));
  }
  r.object = std::make_unique<btCollisionObject>();
  btCollisionObject* o = r.object.get();
  o->setCollisionShape(shape);
  o->setWorldTransform(PoseOf(r.position, r.rotation) * r.offset);
  o->setUserIndex(kColliderObject);
  // The list holds records by pointer, so this address stays good when holes are squeezed out.
  o->setUserPointer(&r);
  if (r.trigger) {
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Always awake, so that a body resting inside is still seen.
    o->setActivationState(DISABLE_DEACTIVATION);
    // A riding trigger and a loose one differ in both group and mask, so a trigger that changes
    // owner has to be placed anew; Resolve sees to that.
    world->addCollisionObject(o, r.body ? kTrigger : kLooseTrigger,
                              r.body ? kTriggerMask : kLooseTriggerMask);
  } else {
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    // Bullet skips pairs in which both sides sleep, so bodies at rest on static ground cost
    // little.
    o->setActivationState(ISLAND_SLEEPING);
    world->addCollisionObject(o, kStatic, kStaticMask);
  }
}

// Undoes Place and asks for a new one. The record itself stays in the list, and a second call does
// nothing.
void PhysicsWorld::Impl::Unplace(ColliderRec& r) {
  if (!r.placed) return;
  if (r.object) {
    world->removeCollisionObject(r.object.get());
    r.object.reset();
  } else if (r.body && !r.trigger) {
    std::erase(r.body->parts, &r);
    // The entries are blanked, not erased, because the indices must keep matching the compound
    // until it is rebuilt.
    std::replace(r.body->children.begin(), r.body->children.end(), &r,
                 static_cast<ColliderRec*>(nullptr));
    r.body->rebuild = true;
  }
  // Freed only now that the object pointing at them has left the world.
  r.shapes.clear();
  r.body = nullptr;
  r.placed = false;
  unplaced = true;
}

// Picks the group from b.kinematic, so Configure must have run before.
void PhysicsWorld::Impl::AddToWorld(BodyRec& b) {
  int group = b.kinematic ? kKinematic : kDynamic;
  int mask = b.kinematic ? kKinematicMask : kDynamicMask;
  if (b.children.empty()) group = mask = 0;  // no shape: it moves, but touches nothing
  world->addRigidBody(b.body.get(), group, mask);
  b.inWorld = true;
}

// Makes the body's shape anew from its parts and the present transforms. The body leaves the world
// first, so that Bullet drops the pairs and contacts it found with the old shape, and returns at
// the end with the group that suits it.
void PhysicsWorld::Impl::Rebuild(BodyRec& b) {
  if (b.inWorld) {
    world->removeRigidBody(b.body.get());
    b.inWorld = false;
  }
  Transform* t = b.rb->transform();
  b.position = t->position();
  b.rotation = t->rotation();
  b.centre = b.rb->centerOfMass;
  const btTransform fromCentre(btQuaternion::getIdentity(), ToBt(-b.centre));
  Quaternion inverse = Quaternion::Inverse(b.rotation.normalized());

  std::vector<std::unique_ptr<btCollisionShape>> leaves;
  std::unique_ptr<btCollisionShape> shape;
  b.children.clear();
  if (b.parts.empty()) {
    // Bullet wants a shape even for a body that touches nothing.
    shape = std::make_unique<btEmptyShape>();
  } else {
    auto compound = std::make_unique<btCompoundShape>();
    for (ColliderRec* part : b.parts) {
      Transform* pt = part->collider->transform();
      // The part's pose as seen from the body. A body at (10, 0, 0) and a part at (12, 0, 0), both
      // unturned, give (2, 0, 0).
      btTransform relative =
          PoseOf(inverse * (pt->position() - b.position), inverse * pt->rotation());
      for (Leaf& l : LeavesOf(*part->collider, Abs(pt->lossyScale()))) {
        // Moved again so that the centre of mass is the origin: with the centre at (0, 1, 0), a
        // part at (2, 0, 0) ends at (2, -1, 0).
        compound->addChildShape(fromCentre * relative * l.local, l.shape.get());
        b.children.push_back(part);
        leaves.push_back(std::move(l.shape));
      }
    }
    shape = std::move(compound);
    // One shape centred on the body needs no compound round it, and meets the others through
    // the shapes' own, quicker tests.
    if (leaves.size() == 1 && Centred(static_cast<btCompoundShape&>(*shape).getChildTransform(0))) {
      shape = std::move(leaves.front());
      leaves.clear();
    }
  }
  // The body is pointed at the new shape before the lines below free the old one.
  b.body->setCollisionShape(shape.get());
  b.shape = std::move(shape);
  b.leaves = std::move(leaves);
  btTransform pose = CentrePose(b, b.position, b.rotation);
  b.body->setWorldTransform(pose);
  // Setting both poses keeps Bullet from reading the jump as motion when it works out a kinematic
  // body's velocity.
  b.body->setInterpolationWorldTransform(pose);
  Configure(b);
  AddToWorld(b);
  b.rebuild = false;
}

// Puts the Rigidbody's settings on the Bullet body, which is out of the world.
void PhysicsWorld::Impl::Configure(BodyRec& b) {
  Rigidbody* rb = b.rb;
  btRigidBody* body = b.body.get();
  b.kinematic = rb->isKinematic;
  b.mass = rb->mass;
  int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (b.kinematic) {
    body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body->setMassProps(0, btVector3(0, 0, 0));
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    // Bullet works out a kinematic body's velocity only while it is awake, so it is never allowed
    // to sleep.
    body->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body->setCollisionFlags(flags);
    btScalar mass = std::max(rb->mass, kMinMass);
    btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a ball of half a metre
    // Without parts the shape is empty, and the ball's inertia above is kept.
    if (!b.parts.empty()) b.shape->calculateLocalInertia(mass, inertia);
    body->setMassProps(mass, inertia);
    body->forceActivationState(ACTIVE_TAG);
    body->setDeactivationTime(0);
  }
  body->updateInertiaTensor();
  b.frozen = !rb->freezeAll;  // forces the freeze below to be applied
  // The same trick for damping and gravity: values that do not match the Rigidbody's make the next
  // SyncBody apply them.
  b.drag = b.angularDrag = -1;
  b.gravity = !rb->useGravity;
}

// Compares the Rigidbody with what was last applied and passes on the differences, then the pose,
// velocity and forces. The first three cases exclude each other because Rebuild and Configure also
// set the mass. What they leave to be applied is picked up by the checks further down in the same
// call.
void PhysicsWorld::Impl::SyncBody(BodyRec& b) {
  Rigidbody* rb = b.rb;
  btRigidBody* body = b.body.get();
  if (rb->centerOfMass != b.centre) {
    Rebuild(b);  // its shapes sit round the centre of mass
  } else if (rb->isKinematic != b.kinematic) {
    // Kinematic and dynamic bodies sit in different collision groups.
    world->removeRigidBody(body);
    b.inWorld = false;
    Configure(b);
    AddToWorld(b);
  } else if (!b.kinematic && rb->mass != b.mass) {
    b.mass = rb->mass;
    btScalar mass = std::max(rb->mass, kMinMass);
    btVector3 inertia(0.1f * mass, 0.1f * mass, 0.1f * mass);
    if (!b.parts.empty()) b.shape->calculateLocalInertia(mass, inertia);
    body->setMassProps(mass, inertia);
    body->updateInertiaTensor();
    // Bullet keeps gravity as a force, mass included, so a new mass needs it set again.
    b.gravity = !rb->useGravity;
  }
  if (rb->freezeAll != b.frozen) {
    b.frozen = rb->freezeAll;
    btVector3 factor = b.frozen ? btVector3(0, 0, 0) : btVector3(1, 1, 1);
    body->setLinearFactor(factor);
    body->setAngularFactor(factor);
    if (b.frozen) {
      // The factors stop forces and pushes, not a velocity the body already has.
      body->setLinearVelocity(btVector3(0, 0, 0));
      body->setAngularVelocity(btVector3(0, 0, 0));
      rb->velocity_ = rb->angularVelocity_ = Vector3{};
    }
  }
  // Drag k leaves e^-k of the speed after one second: drag 1 gives a damping of about 0.632 and
  // keeps about 0.368. Negative drag counts as none.
  if (rb->drag != b.drag || rb->angularDrag != b.angularDrag) {
    b.drag = rb->drag;
    b.angularDrag = rb->angularDrag;
    // Bullet's damping d keeps (1 − d) of the speed per second.
    body->setDamping(1 - std::exp(-std::max(b.drag, 0.0f)),
                     1 - std::exp(-std::max(b.angularDrag, 0.0f)));
  }
  if (rb->useGravity != b.gravity) {
    b.gravity = rb->useGravity;
    body->setGravity(b.gravity && !b.kinematic ? ToBt(PhysicsWorld::kGravity) : btVector3(0, 0, 0));
  }

  Transform* t = rb->transform();
  Vector3 p = t->position();
  Quaternion q = t->rotation();
  // WriteBack stores the pose it gave the transform, so a difference here was not made by the
  // simulation.
  if (p != b.position || q != b.rotation) {
    // Moved by game code: a kinematic body follows, a dynamic one is put there.
    b.position = p;
    b.rotation = q;
    body->setWorldTransform(CentrePose(b, p, q));
    // A kinematic body keeps its old interpolation pose, and Bullet takes its velocity from the
    // difference between the two. A dynamic one is moved without gaining speed, and is woken so
    // that it reacts to its new surroundings.
    if (!b.kinematic) {
      body->setInterpolationWorldTransform(CentrePose(b, p, q));
      body->activate(true);
    }
  }
  if (b.kinematic) {
    // Nothing pushes a body that only follows its transform.
    rb->force_ = rb->torque_ = rb->angularAcceleration_ = Vector3{};
    return;
  }
  // Velocities are pushed into Bullet only when set by game code; otherwise Bullet's own stand, as
  // WriteBack copied them from there.
  if (rb->velocitySet_) {
    rb->velocitySet_ = false;
    body->setLinearVelocity(b.frozen ? btVector3(0, 0, 0) : ToBt(rb->velocity_));
    body->setAngularVelocity(b.frozen ? btVector3(0, 0, 0) : ToBt(rb->angularVelocity_));
    body->activate(true);
  }
  // With an inertia of 2 about each axis, an acceleration of (0, 3, 0) adds a torque of (0, 6, 0).
  if (rb->angularAcceleration_ != Vector3{}) {
    // Torque = R·I·Rᵀ·α, with I the body's own inertia about its axes.
    const btMatrix3x3& r = body->getWorldTransform().getBasis();
    btVector3 local = r.transpose() * ToBt(rb->angularAcceleration_);
    rb->torque_ += FromBt(r * (local * body->getLocalInertia()));
    rb->angularAcceleration_ = Vector3{};
  }
  // Forces last one step: they are cleared here, and Bullet drops its own copy after simulating. A
  // steady push has to be added before each step.
  if (rb->force_ != Vector3{} || rb->torque_ != Vector3{}) {
    body->applyCentralForce(ToBt(rb->force_));
    body->applyTorque(ToBt(rb->torque_));
    rb->force_ = rb->torque_ = Vector3{};
    body->activate(true);
  }
}

// Brings a static collider or trigger to where its transform is now. The caller makes sure that
// the record has an object.
void PhysicsWorld::Impl::SyncObject(ColliderRec& r) {
  Transform* t = r.collider->transform();
  const uint64_t stamp = t->poseStamp();
  if (stamp == r.poseStamp) return;  // not moved since it was last looked at
  // Stored before the scale check, so that a collider placed anew is not looked at again for the
  // same move.
  r.poseStamp = stamp;
  if (Abs(t->lossyScale()) != r.scale) {  // shapes are made to their object's scale
    Unplace(r);
    Place(r);
    return;
  }
  Vector3 p = t->position();
  Quaternion q = t->rotation();
  if (p == r.position && q == r.rotation) return;
  r.position = p;
  r.rotation = q;
  r.object->setWorldTransform(PoseOf(p, q) * r.offset);
  // The world does not refresh the bounds of sleeping objects by itself, so without this a moved
  // static collider would still be looked for in its old place.
  world->updateSingleAabb(r.object.get());
}

// Only the objects of their own that moved, in the order they arrived in the world.
void PhysicsWorld::Impl::SyncMoved() {
  std::vector<ColliderRec*> moved;
  for (Transform* t : Runtime::Get().TakeMovedTransforms())
    t->gameObject()->ForEachComponent<Collider>([&](Collider* c) {
      auto* r = static_cast<ColliderRec*>(c->physicsEntry_);
      if (r && r->object) moved.push_back(r);
    });
  // Arrival order does not depend on the order in which transforms were moved, so the same scene
  // steps the same way. A record listed twice does no harm, as its stamp matches the second time.
  std::sort(moved.begin(), moved.end(),
            [](const ColliderRec* a, const ColliderRec* b) { return a->arrival < b->arrival; });
  for (ColliderRec* r : moved) SyncObject(*r);
}

// A body that moves far in one step is swept along its way first: if a piece of it would pass
// into static geometry, the part of its speed that carries it beyond the surface goes, so that
// it arrives there and the contact holds it. A fast car stops at a wall, never inside it.
void PhysicsWorld::Impl::Sweep(BodyRec& b, float dt) {
  btRigidBody* body = b.body.get();
  if (b.kinematic || b.frozen || b.parts.empty()) return;
  // The speed the body will have once this step's applied force has acted. The last line takes
  // that share off again, because Bullet adds it during the step.
  btVector3 v = body->getLinearVelocity() + body->getTotalForce() * body->getInvMass() * dt;
  btVector3 step = v * dt;
  // With a step of 0.02 s, bodies slower than 2.5 m/s are left to the ordinary contacts.
  if (step.length() < kSweepFrom) return;
  const btTransform& pose = body->getWorldTransform();
  auto sweepPiece = [&](btCollisionShape* piece, const btTransform& local) {
    if (!piece->isConvex()) return;
    btTransform from = pose * local, to = from;
    to.setOrigin(from.getOrigin() + step);
    StaticAhead ahead(from.getOrigin(), to.getOrigin());
    world->convexSweepTest(static_cast<btConvexShape*>(piece), from, to, ahead);
    if (!ahead.hasHit()) return;
    btVector3 n = ahead.m_hitNormalWorld.normalized();
    // Negative when the body moves against the surface's normal, that is, into it.
    btScalar closing = v.dot(n);
    if (closing >= 0) return;
    // Keeps the highest closing speed for GatherContacts, which would otherwise report the reduced
    // one if the contact comes in a later step.
    b.swept = std::max(b.swept, float(-closing));
    b.sweptSteps = kSweptSteps;
    // Cuts only the part along the normal, so the body can still slide. At 30 m/s and 0.02 s it
    // would go 0.6 m; a hit at fraction 0.25 takes off 22.5 m/s, and the 7.5 left carry it 0.15 m,
    // just to the surface.
    v -= n * (closing * (1 - ahead.m_closestHitFraction));
    // The pieces that follow are swept with the speed already reduced, so two walls in a corner
    // both count.
    step = v * dt;
  };
  if (auto* compound = dynamic_cast<btCompoundShape*>(b.shape.get())) {
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
      sweepPiece(compound->getChildShape(i), compound->getChildTransform(i));
  } else {
    sweepPiece(b.shape.get(), btTransform::getIdentity());
  }
  body->setLinearVelocity(v - body->getTotalForce() * body->getInvMass() * dt);
}

// Copies Bullet's result to the Rigidbody and its transform. Velocities are copied for every body;
// poses only for dynamic bodies that are awake, since a kinematic one follows its transform and a
// sleeping one stays put.
void PhysicsWorld::Impl::WriteBack(BodyRec& b) {
  Rigidbody* rb = b.rb;
  btRigidBody* body = b.body.get();
  rb->velocity_ = FromBt(body->getLinearVelocity());
  rb->angularVelocity_ = FromBt(body->getAngularVelocity());
  if (b.kinematic || !body->isActive()) return;
  const btTransform& pose = body->getWorldTransform();
  Transform* t = rb->transform();
  t->setPosition(FromBt(b.centre == Vector3{} ? pose.getOrigin() : pose * ToBt(-b.centre)));
  t->setRotation(FromBt(pose.getRotation()));
  // Read back from the transform and not taken from Bullet, so that a value slightly changed in
  // storing does not look like a move by game code to SyncBody.
  b.position = t->position();
  b.rotation = t->rotation();
}

// Places colliders and bodies that arrived; with `poll`, also those whose shapes changed.
void PhysicsWorld::Impl::Resolve(bool poll) {
  // Queries pass false, and the queue of reshaped colliders then waits for the next step. The
  // stages below must keep their order, as each sets flags for a later one: unplacing asks for a
  // place, and placing a solid part asks for a rebuild.
  if (poll) {
    for (const auto& ref : reshaped)
      if (Collider* c = ref.get())
        if (auto* r = static_cast<ColliderRec*>(c->physicsEntry_); r && r->placed && r->Changed())
          Unplace(*r);
    reshaped.clear();
  }
  if (ownersChanged) {
    ownersChanged = false;
    for (auto& r : colliders)
      if (r->placed && OwnerOf(r->collider) != r->body) Unplace(*r);
  }
  if (unplaced) {
    unplaced = false;
    for (auto& r : colliders)
      if (!r->placed) Place(*r);
  }
  // Comes last so that a body that gained or lost several parts is built once.
  for (auto& b : bodies)
    if (b->rebuild) Rebuild(*b);
}

// Turns Bullet's contact manifolds into a list of contacts for each body, one entry per collider
// touched. It needs the velocities Step noted before simulating and the colliders touched at the
// step before.
void PhysicsWorld::Impl::GatherContacts() {
  for (auto& b : bodies) b->rb->contacts_.clear();
  const int n = dispatcher->getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    // Bullet keeps a manifold for pairs whose bounds merely overlap, so one without points is no
    // contact.
    if (m->getNumContacts() == 0) continue;
    const btCollisionObject* objects[2] = {m->getBody0(), m->getBody1()};
    if (IsTriggerObject(objects[0]) || IsTriggerObject(objects[1])) continue;
    // A contact between two bodies is recorded on both, each time seen from that side. Static
    // colliders keep no list.
    for (int side = 0; side < 2; ++side) {
      if (objects[side]->getUserIndex() != kBodyObject) continue;
      auto* b = static_cast<BodyRec*>(objects[side]->getUserPointer());
      const btManifoldPoint& first = m->getContactPoint(0);
      Collider* other = ColliderAt(objects[1 - side], side == 0 ? first.m_index1 : first.m_index0);
      if (!other) continue;
      float impulse = 0;
      for (int j = 0; j < m->getNumContacts(); ++j)
        impulse += m->getContactPoint(j).getAppliedImpulse();
      auto& contacts = b->rb->contacts_;
      auto it = std::find_if(contacts.begin(), contacts.end(),
                             [&](const BodyContact& c) { return c.other.get() == other; });
      // A collider met through several manifolds stays one contact: impulses of 3 and 2 add up to
      // 5, while point, normal and speed stay those of the first.
      if (it != contacts.end()) {
        it->impulse += impulse;
        continue;
      }
      BodyContact c;
      c.other = other;
      c.point = FromBt(side == 0 ? first.getPositionWorldOnA() : first.getPositionWorldOnB());
      // Bullet's normal points from B to A, so it is turned round for B. Either way it points
      // towards the body that holds the contact.
      c.normal = FromBt(side == 0 ? first.m_normalWorldOnB : -first.m_normalWorldOnB);
      c.impulse = impulse;
      // How fast the two were closing as the step began.
      btVector3 relative = b->before;
      BodyRec* o = BodyOf(objects[1 - side]);
      if (o && o != b) relative -= o->before;
      // Falling at (0, -5, 0) onto ground with normal (0, 1, 0) gives 5; two that move apart give
      // 0.
      c.speed = std::max(0.0f, -Vector3::Dot(FromBt(relative), c.normal));
      c.isNew = std::none_of(b->touched.begin(), b->touched.end(),
                             [&](const ObjectRef<Collider>& t) { return t.get() == other; });
      // Sweeps look at static geometry alone, so a contact with another body does not use up the
      // stored speed. The first new static contact takes it.
      if (c.isNew && !o && b->sweptSteps > 0) {
        c.speed = std::max(c.speed, b->swept);
        b->sweptSteps = 0;
      }
      contacts.push_back(c);
    }
  }
  // Runs after all contacts are gathered, because isNew needs the previous step's list until then.
  for (auto& b : bodies) {
    // Counting starts in the step of the sweep itself: 3 becomes 2, then 1, then 0, so a contact
    // in that step or the two after it can still claim the speed.
    if (b->sweptSteps > 0) --b->sweptSteps;
    if (b->sweptSteps == 0) b->swept = 0;
    b->touched.clear();
    for (const BodyContact& c : b->rb->contacts_) b->touched.push_back(c.other);
  }
}

// ---------------------------------------------------------------- the world

PhysicsWorld& PhysicsWorld::Get() {
  return Runtime::Get().Part<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  impl_->CreateWorld();
  ContactDispatcher::Get().AddSource(this);
}

// Leaves the dispatcher first, so that it holds no pointer to a world that is gone.
PhysicsWorld::~PhysicsWorld() {
  ContactDispatcher::Get().RemoveSource(this);
  Clear();
}

// Only makes the record; fields and transform are read when Resolve places it, so values set in
// between still count. Adding a collider twice has no effect.
void PhysicsWorld::Add(Collider* collider) {
  if (collider->physicsEntry_) return;
  auto rec = std::make_unique<ColliderRec>();
  rec->collider = collider;
  collider->physicsEntry_ = rec.get();
  impl_->colliders.push_back(std::move(rec));
  impl_->unplaced = true;
}

void PhysicsWorld::Remove(Collider* collider) {
  auto* rec = static_cast<ColliderRec*>(collider->physicsEntry_);
  if (!rec) return;
  // Noted before Unplace clears it. A riding trigger is no part of the body's shape, so its body
  // needs no rebuild.
  BodyRec* body = rec->trigger ? nullptr : rec->body;
  impl_->Unplace(*rec);
  // Its shapes are gone: the body must not keep them a moment longer.
  if (body) impl_->Rebuild(*body);
  collider->physicsEntry_ = nullptr;
  impl_->colliders.erase(rec);
}

// Colliders without a record are skipped, as their fields are read anyway when they are placed.
void PhysicsWorld::Reshape(Collider* collider) {
  if (collider->physicsEntry_) impl_->reshaped.emplace_back(collider);
}

// When known comes back false, null means not placed yet; when it is true, null means that the
// collider belongs to no body.
Rigidbody* PhysicsWorld::AttachedBody(const Collider* collider, bool& known) {
  auto* rec = static_cast<const ColliderRec*>(collider->physicsEntry_);
  known = rec && rec->placed;
  return known && rec->body ? rec->body->rb : nullptr;
}

// Makes a Bullet body with an empty shape and keeps it out of the world until Resolve rebuilds it
// with its colliders.
void PhysicsWorld::Add(Rigidbody* rb) {
  if (rb->physicsEntry_) return;
  auto rec = std::make_unique<BodyRec>();
  rec->rb = rb;
  rec->shape = std::make_unique<btEmptyShape>();
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, rec->shape.get(),
                                                btVector3(0.1f, 0.1f, 0.1f));
  rec->body = std::make_unique<btRigidBody>(info);
  rec->body->setUserIndex(kBodyObject);
  rec->body->setUserPointer(rec.get());
  // Stops the world from overwriting the gravity SyncBody gives each body.
  rec->body->setFlags(BT_DISABLE_WORLD_GRAVITY);
  rb->physicsEntry_ = rec.get();
  // A velocity set before the body had a record is marked here so that SyncBody passes it on;
  // otherwise the first WriteBack would replace it with zero.
  rb->velocitySet_ = rb->velocity_ != Vector3{} || rb->angularVelocity_ != Vector3{};
  impl_->bodies.push_back(std::move(rec));
  // Colliders on or below this object may have been placed as static or under a body higher up.
  impl_->ownersChanged = true;
}

void PhysicsWorld::Remove(Rigidbody* rb) {
  auto* rec = static_cast<BodyRec*>(rb->physicsEntry_);
  if (!rec) return;
  if (rec->inWorld) impl_->world->removeRigidBody(rec->body.get());
  // Frees the body's solid parts and the triggers riding on it, so that Resolve finds them a new
  // owner or makes them static. Unplace still writes to the body's record, which is therefore
  // erased last.
  for (auto& c : impl_->colliders)
    if (c->body == rec) impl_->Unplace(*c);
  rb->physicsEntry_ = nullptr;
  rb->contacts_.clear();
  impl_->bodies.erase(rec);
  impl_->ownersChanged = true;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction,
                                                float maxDistance, const GameObject* ignore) {
  Vector3 d = direction.normalized();
  if (d == Vector3{} || maxDistance <= 0) return std::nullopt;
  // Places colliders that came since the last step, so that a new wall is hit at once. Moves and
  // changed shape fields of placed ones wait for the next step.
  if (impl_->unplaced || impl_->ownersChanged) impl_->Resolve(false);
  btVector3 from = ToBt(origin), to = ToBt(origin + d * maxDistance);
  NearestRay ray;
  ray.ignore = ignore;
  impl_->world->rayTest(from, to, ray);
  if (!ray.hasHit()) return std::nullopt;
  Collider* c = ColliderAt(ray.m_collisionObject, ray.child);
  if (!c) return std::nullopt;
  // The fraction is a share of the whole ray: 0.25 of 40 m is 10 m.
  float distance = ray.m_closestHitFraction * maxDistance;
  return RaycastHit{c, origin + d * distance, FromBt(ray.normal.normalized()), distance};
}

// Moves an upright capsule, whose centre goes from the first point to the second, and returns the
// first solid surface in its way. The distance is how far the capsule travels, not how far the
// point of contact is. A move too short to have a direction hits nothing.
std::optional<RaycastHit> PhysicsWorld::SweepCapsule(Vector3 from, Vector3 to, float radius,
                                                     float height, const GameObject* ignore) {
  float length = Vector3::Distance(from, to);
  if (length < 1e-6f) return std::nullopt;
  if (impl_->unplaced || impl_->ownersChanged) impl_->Resolve(false);
  // The height includes the caps: 1.8 with radius 0.3 leaves 1.2 between their centres.
  btCapsuleShape capsule(radius, std::max(height - 2 * radius, 0.0f));
  NearestSweep sweep;
  sweep.ignore = ignore;
  sweep.direction = ToBt(to - from);
  impl_->world->convexSweepTest(&capsule, PoseOf(from, Quaternion::identity()),
                                PoseOf(to, Quaternion::identity()), sweep);
  if (!sweep.hasHit() || !sweep.hit) return std::nullopt;
  Collider* c = ColliderAt(sweep.hit, sweep.child);
  if (!c) return std::nullopt;
  return RaycastHit{c, FromBt(sweep.point), FromBt(sweep.normal.normalized()),
                    sweep.m_closestHitFraction * length};
}

// The order matters: records need their place and shape before they are synced, and game changes
// must be in Bullet before it simulates. Contacts come last because they read the manifolds this
// step produced.
void PhysicsWorld::Step(float dt) {
  Impl& w = *impl_;
  w.Resolve(true);
  for (auto& b : w.bodies) w.SyncBody(*b);
  w.SyncMoved();
  for (auto& b : w.bodies) {
    // Taken after SyncBody, so velocities set by game code count, and before Sweep, so an impact
    // is reported at its full speed.
    b->before = b->body->getLinearVelocity();
    w.Sweep(*b, dt);
  }
  // With no substeps allowed, Bullet takes one step of exactly dt and carries no time over to the
  // next call.
  w.world->stepSimulation(dt, 0);
  for (auto& b : w.bodies) w.WriteBack(*b);
  w.GatherContacts();
}

// Reads the manifolds left by the last simulation, so it belongs after Step. Solid pairs are
// skipped here, as GatherContacts deals with them.
void PhysicsWorld::CollectTouching(std::vector<ColliderPair>& out) {
  btCollisionDispatcher& dispatcher = *impl_->dispatcher;
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* a = m->getBody0();
    const btCollisionObject* b = m->getBody1();
    bool aTrigger = IsTriggerObject(a);
    if (!aTrigger && !IsTriggerObject(b)) continue;
    // Triggers are not paired with each other, so the other side is solid.
    const btCollisionObject* trigger = aTrigger ? a : b;
    const btCollisionObject* other = aTrigger ? b : a;
    auto* rec = static_cast<ColliderRec*>(trigger->getUserPointer());
    // A trigger does not report the body it rides on.
    if (rec->body && BodyOf(other) == rec->body) continue;
    Collider* last = nullptr;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      // Bullet also keeps points that are close but still apart; these do not count as touching.
      if (p.getDistance() > 0) continue;
      Collider* touching = ColliderAt(other, aTrigger ? p.m_index1 : p.m_index0);
      // Skips repeats that follow each other. The dispatcher drops those that remain.
      if (!touching || touching == last) continue;
      last = touching;
      out.emplace_back(rec->collider, touching);
    }
  }
}

// Empties the Bullet world but keeps the records, so components that are still enabled return at
// the next Resolve. Everything has to leave the old world before CreateWorld destroys it.
void PhysicsWorld::Clear() {
  Impl& w = *impl_;
  for (auto& r : w.colliders) w.Unplace(*r);
  for (auto& b : w.bodies) {
    if (b->inWorld) w.world->removeRigidBody(b->body.get());
    b->inWorld = false;
    b->rebuild = true;
    b->touched.clear();
  }
  // A fresh world, so that the same scene steps the same way again.
  w.CreateWorld();
  w.ownersChanged = true;
}
