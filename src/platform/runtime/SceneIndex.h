// SceneIndex.h — every live component by its type and every object by its tag, so that a
// question such as "which cameras are there" costs the answer, not a walk of the whole city.
// Each joins when it is made and leaves when it goes, in constant time either way; the lists
// keep no order, so answers that need one are put in scene order (SortInSceneOrder).
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

class Component;
class GameObject;
class TypeInfo;

class SceneIndex {
public:
  void Add(Component* c);
  void Remove(Component* c);
  void Add(GameObject* o);  // under its tag
  void Remove(GameObject* o);

  // Each live component that `type` covers (its own type or one derived from it), on any
  // object: inactive ones and prefab templates included.
  template <class F>
  void ForEachOfType(const TypeInfo& type, F&& visit) const;
  // Each live object with this tag, anywhere.
  const std::vector<GameObject*>& WithTag(std::string_view tag) const;

  // Depth first through the loaded scenes, as a walk from the roots meets them; components of
  // one object in their order on it.
  static void SortInSceneOrder(std::vector<GameObject*>& objects);
  static void SortInSceneOrder(std::vector<Component*>& components);

private:
  static bool CoveredBy(const TypeInfo& type, const std::vector<Component*>& own);

  std::vector<std::vector<Component*>> byType_;  // by the index of each component's own type
  std::map<std::string, std::vector<GameObject*>, std::less<>> byTag_;         // lists stay put
  std::pair<const std::string, std::vector<GameObject*>>* lastTag_ = nullptr;  // last joined
};

template <class F>
void SceneIndex::ForEachOfType(const TypeInfo& type, F&& visit) const {
  for (const std::vector<Component*>& own : byType_)
    if (CoveredBy(type, own))
      for (Component* c : own) visit(c);
}
