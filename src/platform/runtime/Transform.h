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
  const Vector3& localPosition() const { return localPosition_; }
  void setLocalPosition(Vector3 p);
  const Quaternion& localRotation() const { return localRotation_; }
  void setLocalRotation(Quaternion q);
  const Vector3& localScale() const { return localScale_; }
  void setLocalScale(Vector3 s);

  Vector3 position() const;
  void setPosition(Vector3 p);
  Quaternion rotation() const;
  void setRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void setEulerAngles(Vector3 e) { setRotation(Quaternion::Euler(e)); }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void setLocalEulerAngles(Vector3 e) { setLocalRotation(Quaternion::Euler(e)); }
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
  // From now on, whenever its world pose may change (its own values, its parent, an
  // ancestor's), the runtime lists it among the moved transforms, once until the list is taken.
  void WatchMoves();

  static void Describe(TypeBuilder<Transform>& t);

private:
  friend class Runtime;
  friend class GameObject;

  // The world pose as last worked out. It holds until this transform or one above it moves;
  // then it and everything below it are worked out again when next asked, so that a deep
  // object costs no walk up the chain for every question.
  struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    uint64_t stamp = 0;
    bool valid = false;
  };
  const WorldPose& World() const;
  void Moved();  // the world poses here and below are out of date

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable size_t siblingHint_ = 0;  // where it stood among its siblings when last asked
  mutable WorldPose world_;
  bool watched_ = false;
  bool listedMoved_ = false;  // in the runtime's list of moved transforms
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
