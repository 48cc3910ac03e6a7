// GameObject.h — a named, tagged scene object with a transform and components.
#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Object.h"

class Transform;
class SceneIndex;

class GameObject : public Object {
public:
  // A new, active object at the root of the loaded scene.
  static GameObject* Create(std::string name);

  std::string name;

  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  Transform* transform() const { return transform_; }
  std::string Path() const;  // "/Root/Child"

  template <class T>
  T* GetComponent() const {
    for (Component* c : components_)
      if (auto* t = As<T>(c); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    ForEachComponent<T>([&](T* t) { out.push_back(t); });
    return out;
  }
  // Each live component that is a T, in order, without gathering them first.
  template <class T, class Visit>
  void ForEachComponent(Visit&& visit) const {
    for (Component* c : components_)
      if (auto* t = As<T>(c); t && !c->destroyed_) visit(t);
  }
  // The component as a T, or nullptr. A component type's table knows which types it covers;
  // other types, such as interfaces, take the language's cast.
  template <class T>
  static T* As(Component* c) {
    if constexpr (Described<T> && std::is_base_of_v<Component, T>) {
      return TypeOf<T>().Covers(c) ? static_cast<T*>(c) : nullptr;
    } else {
      return dynamic_cast<T*>(c);
    }
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(TypeOf<T>()));
  }

  Component* AddComponent(const TypeInfo& type);
  Component* GetComponent(const TypeInfo& type) const;
  Component* GetComponent(std::string_view typeName) const;
  // A component type by the name scene files use, or nullptr.
  static const TypeInfo* ComponentType(std::string_view typeName);
  const std::vector<Component*>& components() const { return components_; }

  // Every component of type T (or derived from it) on an active object, in scene order: a
  // walk of the loaded scenes from their roots would meet them in this order.
  template <class T>
  requires Described<T> && std::is_base_of_v<Component, T>
  static std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (Component* c : FindComponentsOfType(TypeOf<T>())) out.push_back(static_cast<T*>(c));
    return out;
  }
  static std::vector<Component*> FindComponentsOfType(const TypeInfo& type);
  // First active object with this tag in scene order, or nullptr; and every active one.
  static GameObject* FindWithTag(std::string_view tag);
  static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // An active object by name, or by path ("/Root/Child" or "Root/Child").
  static GameObject* Find(std::string_view nameOrPath);

  static void Describe(TypeBuilder<GameObject>& t);

private:
  friend class Runtime;
  friend class Transform;
  friend class SceneBuilder;
  friend class SceneIndex;
  GameObject();
  ~GameObject() override;

  std::string tag_ = "Untagged";
  Transform* transform_ = nullptr;
  std::vector<Component*> components_;
  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool detached_ = false;        // a root being built, or a prefab template: never active
  int scene_ = 0;                // owning scene; 0 for objects that survive scene loads
  SceneIndex* index_ = nullptr;  // the runtime's index it is listed in, under its tag
  int tagSlot_ = -1;             // its place there
  std::vector<GameObject*>* tagged_ = nullptr;  // and the list of its tag there
};

// Object lifetime, as game code calls it.
void Destroy(Object* object, float delaySeconds = 0);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(Object* object);
GameObject* Instantiate(GameObject* original);
GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
