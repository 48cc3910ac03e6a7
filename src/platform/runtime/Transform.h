// Transform.h — position, rotation and scale, local to the parent, and the ordered children.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"

enum class Space { Self, World };

class Transform : public Component {
public:
  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale = Vector3::one();

  Vector3 position() const;
  void setPosition(Vector3 p);
  Quaternion rotation() const;
  void setRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
  Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void setLocalEulerAngles(Vector3 e) { localRotation = Quaternion::Euler(e); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return int(children_.size()); }
  Transform* GetChild(int index) const;
  Transform* Find(std::string_view path) const;  // "Child" or "Child/Grandchild"
  Transform* root() const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;

  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
  void LookAt(const Transform* target) { LookAt(target->position()); }
  void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
  void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
  void Translate(Vector3 offset, Space space = Space::Self);

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

  // Changes whenever the world pose may have: what the physics world checks before it
  // looks again.
  uint64_t poseStamp() const { return World().stamp; }

  static void Describe(TypeBuilder<Transform>& t);

private:
  friend class Runtime;
  friend class GameObject;

  // The world pose as last worked out, with what it came from: it holds while the local
  // values, the parent and the parent's pose stay the same, so that a deep object costs a few
  // comparisons rather than a walk up the chain for every question.
  struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale;
    const Transform* parent = nullptr;
    uint64_t parentStamp = 0;
    uint64_t stamp = 0;  // 0: not worked out yet
  };
  const WorldPose& World() const;

  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable size_t siblingHint_ = 0;  // where it stood among its siblings when last asked
  mutable WorldPose world_;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children())
    if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_->children())
    for (T* t : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}
