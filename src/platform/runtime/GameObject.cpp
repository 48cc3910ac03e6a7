/*
 * Implements scene objects: their active state, tag, components and the searches over them.
 * Searches by type or tag take candidates from the runtime's SceneIndex, drop inactive ones and
 * sort the rest into scene order, while a search by plain name walks the tree from the roots.
 * Changes that others depend on are passed along as they happen: a new tag to the index,
 * activation and added components to the runtime. Creating, cloning and destroying are handed to
 * Runtime.
 */
#include "platform/runtime/GameObject.h"

#include <functional>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneIndex.h"
#include "platform/runtime/Transform.h"

namespace {
uint64_t componentOrder = 0;

void Walk(GameObject* o, const std::function<bool(GameObject*)>& f) {
  // False skips the children of this object, not its siblings; ForEachActive therefore keeps its
  // own stop flag to end the whole walk.
  if (!f(o)) return;
  for (Transform* c : o->transform()->children()) Walk(c->gameObject(), f);
}

// Visits active objects depth first until `f` says stop.
template <class F>
void ForEachActive(F&& f) {
  bool stop = false;
  for (GameObject* r : Runtime::Get().roots()) {
    Walk(r, [&](GameObject* o) {
      // An inactive object hides its whole subtree, so there is no need to look below it.
      if (stop || !o->activeInHierarchy()) return false;
      if (f(o)) stop = true;
      return !stop;
    });
    if (stop) return;
  }
}
}  // namespace

GameObject::GameObject() = default;

GameObject::~GameObject() {
  if (index_) index_->Remove(this);
}

void GameObject::setTag(std::string tag) {
  if (tag_ == tag) return;
  // The index lists the object under its tag, so it must leave while tag_ still holds the old one
  // and rejoin under the new.
  if (index_) index_->Remove(this);
  tag_ = std::move(tag);
  if (index_) index_->Add(this);
}

GameObject* GameObject::Create(std::string name) {
  return Runtime::Get().CreateObject(std::move(name));
}

bool GameObject::activeInHierarchy() const {
  const GameObject* o = this;
  while (true) {
    // Every ancestor must be active too: with /A/B/C and A switched off, C fails on the third
    // pass. The detached flag counts at the root alone.
    if (!o->activeSelf_ || o->destroyed_) return false;
    Transform* p = o->transform_ ? o->transform_->parent() : nullptr;
    if (!p) return !o->detached_;
    o = p->gameObject();
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  // Taken before the flag flips, as it can't be worked out afterwards. Under an inactive parent it
  // is false, and the object stays inactive whatever its own flag says.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  Runtime::Get().ActivationChanged(this, was);
}

std::string GameObject::Path() const {
  std::string p = "/" + name;
  // Builds from the leaf up: "/Child" becomes "/Root/Child".
  for (Transform* t = transform_->parent(); t; t = t->parent()) p = "/" + t->gameObject()->name + p;
  return p;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  Component* c = type.create();
  // Owner, type and order are filled in before the index and the runtime see the component. The
  // type is kept by address, so it must outlive the component.
  c->gameObject_ = this;
  c->type_ = &type;
  c->order_ = ++componentOrder;
  c->index_ = index_;
  if (index_) index_->Add(c);
  components_.push_back(c);
  Runtime::Get().ComponentAdded(c);
  return c;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  // Components marked destroyed can still be in the list and are passed over; among several
  // matches the first in the list wins.
  for (Component* c : components_)
    if (!c->destroyed_ && type.Covers(c)) return c;
  return nullptr;
}

const TypeInfo* GameObject::ComponentType(std::string_view typeName) {
  if (typeName == "Transform") return &TypeOf<Transform>();
  return Runtime::Get().types().Find(typeName);
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  if (typeName == "Transform") return transform_;
  const TypeInfo* type = ComponentType(typeName);
  return type ? GetComponent(*type) : nullptr;
}

std::vector<Component*> GameObject::FindComponentsOfType(const TypeInfo& type) {
  std::vector<Component*> out;
  Runtime::Get().index().ForEachOfType(type, [&](Component* c) {
    if (!c->destroyed_ && c->gameObject_->activeInHierarchy()) out.push_back(c);
  });
  // The order in which the index visits is not relied on; sorting gives callers scene order.
  SceneIndex::SortInSceneOrder(out);
  return out;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  std::vector<GameObject*> found = FindGameObjectsWithTag(tag);
  return found.empty() ? nullptr : found.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* o : Runtime::Get().index().WithTag(tag))
    if (o->activeInHierarchy()) out.push_back(o);
  SceneIndex::SortInSceneOrder(out);
  return out;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  // Any slash makes the text a path, so an object whose own name contains one can't be found by
  // name here.
  if (nameOrPath.find('/') != std::string_view::npos) {
    GameObject* o = Runtime::Get().FindPath(nameOrPath);
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  GameObject* found = nullptr;
  ForEachActive([&](GameObject* o) {
    if (o->name == nameOrPath) found = o;
    return found != nullptr;
  });
  return found;
}

void GameObject::Describe(TypeBuilder<GameObject>& t) {
  // Tag and activeSelf are written through their setters, so a change by name also reaches the
  // index or the runtime. With no setter given, activeInHierarchy is for reading.
  t.Field<&GameObject::name>("name")
      .Property<&GameObject::tag, &GameObject::setTag>("tag")
      .Property<&GameObject::activeSelf, &GameObject::SetActive>("activeSelf")
      .Property<&GameObject::activeInHierarchy>("activeInHierarchy")
      .Method<&GameObject::SetActive>("SetActive");
}

void Destroy(Object* object, float delaySeconds) {
  Runtime::Get().Destroy(object, delaySeconds);
}
void DestroyImmediate(Object* object) {
  Runtime::Get().DestroyImmediate(object);
}

void DontDestroyOnLoad(Object* object) {
  // Persistence is marked on objects, so a component stands for the object it sits on.
  if (auto* c = dynamic_cast<Component*>(object)) object = c->gameObject();
  Runtime::Get().MarkPersistent(dynamic_cast<GameObject*>(object));
}

GameObject* Instantiate(GameObject* original) {
  if (!original) throw MissingReferenceException("Instantiate of a missing object");
  return Runtime::Get().Clone(original, nullptr, nullptr);
}

GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  if (!original) throw MissingReferenceException("Instantiate of a missing object");
  Pose pose{position, rotation};
  return Runtime::Get().Clone(original, parent, &pose);
}
