#include "platform/vehicles/GoalPointer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/render/Camera.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "platform/vehicles/MiniMap.h"

namespace {
constexpr float kDown = 180;  // over the goal, the arrow points down at it
}

void GoalPointer::LateUpdate() {
  Transform* from = miniMap ? miniMap->target.get() : nullptr;
  Camera* camera = Camera::Showing();
  Vector3 goal;
  hasGoal = from && camera && Nearest(*from, &goal);
  if (hasGoal) {
    Project(*camera, goal);
    KeepClear();
    Place();
  }
  if (distanceText) {
    distanceText->setEnabled(hasGoal);
    if (hasGoal) distanceText->text = std::to_string(int(std::lround(distance))) + " m";
  }
}

bool GoalPointer::Nearest(const Transform& from, Vector3* goal) {
  float nearest = std::numeric_limits<float>::max();
  bool found = false;
  MapMarker::ForEachShown(goals, [&](GameObject& o, const MapMarker&) {
    Vector3 d = o.transform()->position() - from.position();
    float ground = std::sqrt(d.x * d.x + d.z * d.z);
    if (&o == from.gameObject() || ground >= nearest) return;
    nearest = ground;
    *goal = o.transform()->position();
    found = true;
  });
  if (found) distance = nearest;
  return found;
}

void GoalPointer::Project(const Camera& camera, Vector3 goal) {
  Vector2 screen = RectLayout::ScreenSize();
  Vector3 p = camera.WorldToScreenPoint(goal + Vector3{0, lift, 0}, screen);
  Vector2 centre = screen * 0.5f;
  Vector2 d = Vector2{p.x, p.y} - centre;
  // Room from the middle to the edge the marker heads for: the bottom keeps more clear.
  auto room = [&](float y) {
    return Vector2{std::max(centre.x - margin, 1.0f),
                   std::max(centre.y - (y < 0 ? bottomMargin : margin), 1.0f)};
  };
  Vector2 half = room(d.y);
  clamped = p.z <= 0 || std::abs(d.x) > half.x || std::abs(d.y) > half.y;
  if (!clamped) {
    screenPoint = {p.x, p.y};
    angle = kDown;
    return;
  }
  // Behind the camera reads as below the screen: the arrow says turn round, to the side it
  // lies to.
  if (p.z <= 0) d.y = -(std::abs(d.y) + std::abs(d.x)) - 1;
  half = room(d.y);
  float reach = std::min(std::abs(d.x) > 0 ? half.x / std::abs(d.x) : 1e9f,
                         std::abs(d.y) > 0 ? half.y / std::abs(d.y) : 1e9f);
  screenPoint = centre + d * reach;
  angle = std::atan2(d.x, d.y) * Mathf::Rad2Deg;
}

void GoalPointer::KeepClear() {
  const RectLayout* away = clearOf.get();
  if (!away || !away->gameObject()->activeInHierarchy()) return;
  const auto* own = GetComponent<RectLayout>();
  float pad = (own ? std::max(own->size.x, own->size.y) / 2 : 0) + 4;
  ScreenRect r = away->screenRect();
  float left = r.x - pad, right = r.x + r.width + pad, below = r.y - pad,
        above = r.y + r.height + pad;
  Vector2 p = screenPoint;
  if (p.x <= left || p.x >= right || p.y <= below || p.y >= above) return;
  // The nearest way out that keeps the marker inside the screen's margins.
  Vector2 screen = RectLayout::ScreenSize();
  auto usable = [&](Vector2 q) {
    return q.x >= margin && q.x <= screen.x - margin && q.y >= bottomMargin &&
           q.y <= screen.y - margin;
  };
  float best = std::numeric_limits<float>::max();
  for (Vector2 q :
       {Vector2{p.x, below}, Vector2{p.x, above}, Vector2{left, p.y}, Vector2{right, p.y}}) {
    float d = std::abs(q.x - p.x) + std::abs(q.y - p.y);
    if (usable(q) && d < best) {
      best = d;
      screenPoint = q;
    }
  }
}

// The marker's own layout carries it (and its distance text) to the point.
void GoalPointer::Place() {
  auto* layout = GetComponent<RectLayout>();
  if (!layout) return;
  ScreenRect parent{0, 0, RectLayout::ScreenSize().x, RectLayout::ScreenSize().y};
  for (Transform* up = transform()->parent(); up; up = up->parent())
    if (auto* parentLayout = up->gameObject()->GetComponent<RectLayout>()) {
      parent = parentLayout->screenRect();
      break;
    }
  layout->anchor = {0, 0};
  layout->offset = screenPoint - Vector2{parent.x, parent.y};
  // The distance reads on the side towards the middle, never off the screen's edge.
  if (auto* text = distanceText ? distanceText->GetComponent<RectLayout>() : nullptr) {
    float gap = std::abs(text->offset.y);
    text->offset.y = screenPoint.y < RectLayout::ScreenSize().y / 2 ? gap : -gap;
  }
}
