#include "platform/vehicles/MapMarker.h"

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"

bool MapMarker::Matches(const GameObject& o) const {
  if (object) return object.get() == &o;
  if (!tag.empty()) return o.CompareTag(tag);
  return !component.empty() && o.GetComponent(component);
}

namespace {
void Visit(GameObject& o, const std::vector<MapMarker>& markers,
           const std::function<void(GameObject&, const MapMarker&)>& visit) {
  if (!o.activeSelf()) return;
  for (const MapMarker& m : markers) {
    if (m.Matches(o)) {
      visit(o, m);
      break;
    }
  }
  for (Transform* child : o.transform()->children()) Visit(*child->gameObject(), markers, visit);
}
}  // namespace

void MapMarker::ForEachShown(const std::vector<MapMarker>& markers,
                             const std::function<void(GameObject&, const MapMarker&)>& visit) {
  if (markers.empty()) return;
  for (GameObject* root : Runtime::Get().roots()) Visit(*root, markers, visit);
}
