#include "platform/vehicles/GoalPointer.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Text.h"
#include "platform/vehicles/MiniMap.h"

void GoalPointer::LateUpdate() {
  Transform* from = miniMap ? miniMap->target.get() : nullptr;
  hasGoal = false;
  if (from) {
    float nearest = std::numeric_limits<float>::max();
    Vector3 goal;
    MapMarker::ForEachShown(goals, [&](GameObject& o, const MapMarker&) {
      Vector3 d = o.transform()->position() - from->position();
      float ground = std::sqrt(d.x * d.x + d.z * d.z);
      if (&o == from->gameObject() || ground >= nearest) return;
      nearest = ground;
      goal = d;
      hasGoal = true;
    });
    if (hasGoal) {
      distance = nearest;
      float bearing = std::atan2(goal.x, goal.z) * Mathf::Rad2Deg;
      angle = std::remainder(bearing - from->eulerAngles().y, 360.0f);
    }
  }
  if (distanceText) {
    distanceText->setEnabled(hasGoal);
    if (hasGoal) distanceText->text = std::to_string(int(std::lround(distance))) + " m";
  }
}
