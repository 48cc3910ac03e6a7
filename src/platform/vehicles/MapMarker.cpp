#include "platform/vehicles/MapMarker.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

namespace {
// A marker with its component type looked up once for a whole walk of the scene.
struct ResolvedMarker {
  const MapMarker* marker;
  const TypeInfo* type;  // nullptr when the marker names no component, or no known type

  bool Matches(const GameObject& o) const {
    const MapMarker& m = *marker;
    if (m.object) return m.object.get() == &o;
    if (!m.tag.empty()) return o.CompareTag(m.tag);
    return type && o.GetComponent(*type);
  }
};

void Visit(GameObject& o, const std::vector<ResolvedMarker>& markers,
           const std::function<void(GameObject&, const MapMarker&)>& visit) {
  if (!o.activeSelf()) return;
  for (const ResolvedMarker& m : markers) {
    if (m.Matches(o)) {
      visit(o, *m.marker);
      break;
    }
  }
  for (Transform* child : o.transform()->children()) Visit(*child->gameObject(), markers, visit);
}
}  // namespace

void MapMarker::ForEachShown(const std::vector<MapMarker>& markers,
                             const std::function<void(GameObject&, const MapMarker&)>& visit) {
  if (markers.empty()) return;
  std::vector<ResolvedMarker> resolved;
  resolved.reserve(markers.size());
  for (const MapMarker& m : markers)
    resolved.push_back(
        {&m, m.component.empty() ? nullptr : GameObject::ComponentType(m.component)});
  for (GameObject* root : Runtime::Get().roots()) Visit(*root, resolved, visit);
}
