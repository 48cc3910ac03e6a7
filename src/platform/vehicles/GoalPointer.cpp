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
}  // namespace

void GoalPointer::LateUpdate() {
  Transform* from = miniMap ? miniMap->target.get() : nullptr;
  Camera* camera = Camera::Showing();
  Vector3 goal;
  hasGoal = from && camera && Nearest(*from, &goal);
  if (distanceText) {
    distanceText->setEnabled(hasGoal);
    if (hasGoal) distanceText->text = std::to_string(int(std::lround(distance))) + " m";
  }
  if (hasGoal) {
    Project(*camera, goal);
    KeepClear();
    Place();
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

// Where the marker's centre may stand: the part of the screen clear of a phone's notch, short
// of its margins; the bottom keeps more clear.
ScreenRect GoalPointer::PinBox() const {
  ScreenRect safe = RectLayout::SafeRect();
  return {safe.x + margin, safe.y + bottomMargin, std::max(safe.width - 2 * margin, 1.0f),
          std::max(safe.height - margin - bottomMargin, 1.0f)};
}

void GoalPointer::Project(const Camera& camera, Vector3 goal) {
  Vector2 screen = RectLayout::ScreenSize();
  Vector3 p = camera.WorldToScreenPoint(goal + Vector3{0, lift, 0}, screen);
  ScreenRect box = PinBox();
  clamped = p.z <= 0 || !box.Contains({p.x, p.y});
  if (!clamped) {
    screenPoint = {p.x, p.y};
    angle = kDown;
    return;
  }
  Vector2 centre = screen * 0.5f;
  Vector2 d = Vector2{p.x, p.y} - centre;
  // Behind the camera reads as below the screen: the arrow says turn round, to the side it
  // lies to.
  if (p.z <= 0) d.y = -(std::abs(d.y) + std::abs(d.x)) - 1;
  // The way from the middle towards the goal, cut where it leaves the box.
  auto cut = [](float step, float from, float low, float high) {
    if (step > 0) return (high - from) / step;
    if (step < 0) return (low - from) / step;
    return std::numeric_limits<float>::max();
  };
  float reach = std::min(cut(d.x, centre.x, box.x, box.x + box.width),
                         cut(d.y, centre.y, box.y, box.y + box.height));
  screenPoint = centre + d * reach;
  angle = std::atan2(d.x, d.y) * Mathf::Rad2Deg;
}

// The distance reads on the side towards the middle, never off the screen's edge.
bool GoalPointer::TextBelow(Vector2 at) const {
  return at.y >= RectLayout::ScreenSize().y / 2;
}

GoalPointer::Reach GoalPointer::Footprint(bool textBelow) const {
  const auto* own = GetComponent<RectLayout>();
  Vector2 half = own ? own->size * 0.5f : Vector2{};
  Reach reach{half.x, half.y, half.y};
  if (const auto* text = distanceText ? distanceText->GetComponent<RectLayout>() : nullptr) {
    float beyond = std::abs(text->offset.y) + text->size.y / 2;
    (textBelow ? reach.down : reach.up) = std::max(half.y, beyond);
    // The words are narrower than their box: each letter about 0.6 of the font size.
    reach.side =
        std::max(half.x, 0.3f * float(distanceText->fontSize) * float(distanceText->text.size()));
  }
  constexpr float kGap = 4;
  return {reach.side + kGap, reach.up + kGap, reach.down + kGap};
}

void GoalPointer::KeepClear() {
  std::vector<ScreenRect> away;  // the widgets shown now
  auto keepOff = [&](const RectLayout* widget) {
    if (widget && widget->gameObject()->activeInHierarchy()) away.push_back(widget->screenRect());
  };
  keepOff(clearOf.get());
  for (const ObjectRef<RectLayout>& widget : alsoClearOf) keepOff(widget.get());
  auto clear = [&](Vector2 q) {
    Reach f = Footprint(TextBelow(q));
    for (const ScreenRect& r : away)
      if (q.x > r.x - f.side && q.x < r.x + r.width + f.side && q.y > r.y - f.up &&
          q.y < r.y + r.height + f.down)
        return false;
    return true;
  };
  Vector2 p = screenPoint;
  if (clear(p)) return;
  // The ways out past each widget's sides, with the text under the marker or over it, alone
  // and together: the nearest one clear of them all that keeps inside the screen's margins.
  std::vector<float> xs{p.x}, ys{p.y};
  for (bool below : {false, true}) {
    Reach f = Footprint(below);
    for (const ScreenRect& r : away) {
      xs.insert(xs.end(), {r.x - f.side, r.x + r.width + f.side});
      ys.insert(ys.end(), {r.y - f.up, r.y + r.height + f.down});
    }
  }
  ScreenRect box = PinBox();
  float best = std::numeric_limits<float>::max();
  for (float x : xs)
    for (float y : ys) {
      Vector2 q{x, y};
      float d = std::abs(q.x - p.x) + std::abs(q.y - p.y);
      if (d < best && box.Contains(q) && clear(q)) {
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
  if (auto* text = distanceText ? distanceText->GetComponent<RectLayout>() : nullptr) {
    float gap = std::abs(text->offset.y);
    text->offset.y = TextBelow(screenPoint) ? -gap : gap;
  }
}
