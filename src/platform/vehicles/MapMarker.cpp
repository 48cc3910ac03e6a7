/*
 * Resolves markers to scene objects, then visits the active ones in scene order, each once.
 */
#include "platform/vehicles/MapMarker.h"

#include <unordered_map>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace {
// The objects one marker names, shown or not.
std::vector<GameObject*> Named(const MapMarker& m) {
  // A live object reference outranks the tag, and the tag outranks the component; a marker with
  // none of them, or an unknown component type, names nothing.
  if (GameObject* o = m.object.get()) return {o};
  const SceneIndex& index = Runtime::Get().index();
  if (!m.tag.empty()) return index.WithTag(m.tag);
  std::vector<GameObject*> carriers;
  if (const TypeInfo* type = m.component.empty() ? nullptr : GameObject::ComponentType(m.component))
    index.ForEachOfType(*type, [&](Component* c) { carriers.push_back(c->gameObject()); });
  return carriers;
}
}  // namespace

void MapMarker::ForEachShown(const std::vector<MapMarker>& markers,
                             const std::function<void(GameObject&, const MapMarker&)>& visit) {
  std::unordered_map<GameObject*, const MapMarker*> markerOf;
  std::vector<GameObject*> shown;
  // emplace fails for an object already present, so the earliest matching marker keeps it and sets
  // its look.
  for (const MapMarker& m : markers)
    for (GameObject* o : Named(m))
      if (o->activeInHierarchy() && markerOf.emplace(o, &m).second) shown.push_back(o);
  SceneIndex::SortInSceneOrder(shown);
  for (GameObject* o : shown) visit(*o, *markerOf[o]);
}
