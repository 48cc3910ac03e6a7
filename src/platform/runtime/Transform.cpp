/*
 * Stores local poses and works out world poses from them on demand, through a cache. A local
 * setter stores its value and calls Moved, which marks the cached pose here and below as out of
 * date; World rebuilds it from the parent's pose when next asked. The world-space setters convert
 * into the parent's frame and end in the local ones, so they share that path. SetParent relinks
 * the tree, then tells the runtime about changed roots and activation.
 */
#include "platform/runtime/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/runtime/Runtime.h"

namespace {
uint64_t lastStamp = 0;

// Bit for bit, so that a pose made from a -0 is never taken for one made from a 0.
template <class T>
bool Same(const T& a, const T& b) {
  // NaNs with the same bits also count as unchanged here, where == would report a change on each
  // call.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

// Recurses up to the nearest ancestor whose pose is still valid. A pose is made only after its
// parent's, so a valid pose has valid ones above it; the early stop in Moved relies on that.
const Transform::WorldPose& Transform::World() const {
  WorldPose& w = world_;
  if (w.valid) return w;
  if (parent_) {
    const WorldPose& p = parent_->World();
    w.position = p.position + p.rotation * Vector3::Scale(p.scale, localPosition_);
    w.rotation = p.rotation * localRotation_;
    w.scale = Vector3::Scale(p.scale, localScale_);
  } else {
    w.position = localPosition_;
    w.rotation = localRotation_;
    w.scale = localScale_;
  }
  // One counter serves all transforms, and a pose worked out again gets a new stamp even if its
  // numbers come out equal.
  w.stamp = ++lastStamp;
  w.valid = true;
  return w;
}

// A pose below one out of date is out of date too, so the walk stops where one already is;
// a watched transform was listed when its pose went out of date.
void Transform::Moved() {
  if (!world_.valid) return;
  world_.valid = false;
  if (watched_ && !listedMoved_) {
    listedMoved_ = true;
    Runtime::Get().TransformMoved(this);
  }
  for (Transform* c : children_) c->Moved();
}

// Asking for World matters: Moved ignores a pose already out of date, so without a valid one the
// first move would go unlisted. Likewise, a later move is noticed only once the pose has been
// asked for again.
void Transform::WatchMoves() {
  watched_ = true;
  World();
}

void Transform::setLocalPosition(Vector3 p) {
  if (Same(localPosition_, p)) return;
  localPosition_ = p;
  Moved();
}

void Transform::setLocalRotation(Quaternion q) {
  if (Same(localRotation_, q)) return;
  localRotation_ = q;
  Moved();
}

void Transform::setLocalScale(Vector3 s) {
  if (Same(localScale_, s)) return;
  localScale_ = s;
  Moved();
}

Vector3 Transform::position() const {
  return World().position;
}

void Transform::setPosition(Vector3 p) {
  setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
  return World().rotation;
}

void Transform::setRotation(Quaternion q) {
  // Solves parent rotation * local = q for the local rotation.
  setLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
  return World().scale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const WorldPose& w = World();
  return w.position + w.rotation * Vector3::Scale(w.scale, local);
}

// Undoes TransformPoint in reverse order: position, rotation, scale. Under a transform at (10, 0,
// 0) with scale 2 and no rotation, world (14, 0, 0) gives 4 / 2 = 2 on x. An axis with almost no
// scale gives 0 instead of dividing.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 v = Quaternion::Inverse(rotation()) * (world - position());
  Vector3 s = lossyScale();
  auto safe = [](float a, float b) { return std::abs(b) > 1e-9f ? a / b : 0.0f; };
  return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // The walk starts at the new parent itself, so a transform is also refused as its own parent. A
  // loop would keep root() climbing forever.
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // never under its own child
  // Pose, old root and activity depend on parent_, so they are read before it changes. Asking for
  // the pose also makes it valid, so that Moved below does its full work.
  Vector3 worldPosition = position();
  Quaternion worldRotation = rotation();
  GameObject* self = gameObject();
  GameObject* oldRoot = root()->gameObject();
  bool wasActive = self->activeInHierarchy();
  bool wasRoot = parent_ == nullptr;
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  Moved();
  // The setters convert against the new parent, so parent_ must already be set. Local scale is
  // kept, so world scale may change.
  if (worldPositionStays) {
    setPosition(worldPosition);
    setRotation(worldRotation);
  }
  // A root that gets a parent leaves the scene's roots; a child set free stays in its scene.
  if (wasRoot != (parent_ == nullptr))
    Runtime::Get().RootChanged(self, oldRoot->scene_, oldRoot->detached_);
  Runtime::Get().ActivationChanged(self, wasActive);
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= int(children_.size()))
    throw std::out_of_range("child index " + std::to_string(index) + " out of range on " +
                            gameObject()->Path());
  return children_[size_t(index)];
}

// Each path segment is matched against direct children only. If the rest of the path fails under
// one child, later siblings of the same name are still tried.
Transform* Transform::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject()->name != first) continue;
    if (slash == std::string_view::npos) return c;
    if (Transform* t = c->Find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  // The hint is checked before use, because adding or removing siblings can make it stale; only
  // then is the list searched.
  if (siblingHint_ >= siblings.size() || siblings[siblingHint_] != this)
    siblingHint_ = size_t(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
  return int(siblingHint_);
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  Vector3 d = worldPoint - position();
  // Too short to give a direction, so the rotation stays as it was.
  if (d.magnitude() < 1e-6f) return;
  setRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::Rotate(Vector3 euler, Space space) {
  Quaternion q = Quaternion::Euler(euler);
  if (space == Space::Self) {
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's. Normalizing keeps rounding from building up over many calls.
    setLocalRotation((localRotation_ * q).normalized());
  } else {
    setRotation((q * rotation()).normalized());
  }
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  if (space == Space::Self) {
    setLocalRotation((localRotation_ * q).normalized());
  } else {
    setRotation((q * rotation()).normalized());
  }
}

// In Self space the offset is rotated but not scaled, so its length is in world units.
void Transform::Translate(Vector3 offset, Space space) {
  setPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::Describe(TypeBuilder<Transform>& t) {
  t.Property<&Transform::localPosition, &Transform::setLocalPosition>("localPosition")
      .Property<&Transform::localRotation, &Transform::setLocalRotation>("localRotation")
      .Property<&Transform::localScale, &Transform::setLocalScale>("localScale")
      .Property<&Transform::position, &Transform::setPosition>("position")
      .Property<&Transform::rotation, &Transform::setRotation>("rotation")
      .Property<&Transform::localEulerAngles, &Transform::setLocalEulerAngles>("localEulerAngles")
      .Property<&Transform::childCount>("childCount");
}
