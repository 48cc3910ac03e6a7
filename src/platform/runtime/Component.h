// Component.h — a piece of behaviour or data attached to a GameObject, with the lifecycle
// callbacks the runtime calls at fixed moments.
#pragma once
#include <string>
#include <string_view>

#include "platform/runtime/Object.h"
#include "platform/runtime/Reflection.h"

class GameObject;
class Transform;
class Collider;
class SceneIndex;

class Component : public Object {
public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const TypeInfo& type() const { return *type_; }
  std::string Label() const;  // "GameController on /Level/Controller", for log lines

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;

  // Its fields were changed from outside, by name (a script's `set`, a test): a component that
  // takes some values in once, such as a collider's shape, takes them in again.
  virtual void OnValidate() {}

  static void Describe(TypeBuilder<Component>&) {}

protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void FixedUpdate();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerStay(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnAnimatorIK(int) {}

private:
  friend class Runtime;
  friend class GameObject;
  friend class SceneBuilder;
  friend struct ComponentCallbacks;
  friend class SceneIndex;

  GameObject* gameObject_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool pendingStart_ = false;
  bool destroyed_ = false;
  int routines_ = 0;                 // routines this component owns now
  int listIndex_[3] = {-1, -1, -1};  // place in the Update, FixedUpdate, LateUpdate lists
  uint64_t order_ = 0;               // position among its type's components
  SceneIndex* index_ = nullptr;      // the runtime's index it is listed in
  int indexSlot_ = -1;               // its place there
};

// Lets platform systems (physics, animation) deliver their callbacks to components.
struct ComponentCallbacks {
  static void TriggerEnter(Component* c, Collider* other) { c->OnTriggerEnter(other); }
  static void TriggerStay(Component* c, Collider* other) { c->OnTriggerStay(other); }
  static void TriggerExit(Component* c, Collider* other) { c->OnTriggerExit(other); }
  static void AnimatorIK(Component* c, int layer) { c->OnAnimatorIK(layer); }
};
