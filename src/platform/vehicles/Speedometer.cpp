#include "platform/vehicles/Speedometer.h"

#include <cmath>
#include <string>

#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Text.h"
#include "platform/vehicles/MiniMap.h"

namespace {
constexpr float kSmoothing = 0.25f;  // share of a new frame's reading
constexpr float kKmhPerMs = 3.6f;
}  // namespace

void Speedometer::LateUpdate() {
  Transform* target = miniMap ? miniMap->target.get() : nullptr;
  if (!target) return;
  Vector3 now = target->position();
  // A new vehicle (a switch, the start) or a jump (a revive) is no speed.
  if (measured_.get() == target && Time::deltaTime > 0) {
    float moved = (now - last_).magnitude() / Time::deltaTime;
    if (moved < 200) speed += (moved - speed) * kSmoothing;
  } else if (measured_.get() != target) {
    speed = 0;
  }
  measured_ = target;
  last_ = now;
  if (speedText) speedText->text = std::to_string(int(std::lround(speed * kKmhPerMs))) + " km/h";
}
