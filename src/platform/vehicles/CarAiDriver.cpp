#include "platform/vehicles/CarAiDriver.h"

#include <algorithm>

#include "platform/vehicles/CarPhysicsController.h"

namespace {
// Degrees from `forward` to `to` about the up axis, positive to the right.
float SignedYaw(Vector3 forward, Vector3 to) {
  float angle = std::atan2(to.x, to.z) - std::atan2(forward.x, forward.z);
  while (angle > 3.14159265f) angle -= 2 * 3.14159265f;
  while (angle < -3.14159265f) angle += 2 * 3.14159265f;
  return angle * Mathf::Rad2Deg;
}

constexpr float kCornerGrip = 4;  // m/s² sideways the driver dares through a bend
constexpr float kBraking = 5;     // m/s² it slows by to get there
constexpr float kSightline = 8;   // m looked ahead even when standing
}  // namespace

// The speed the path ahead allows now: for each waypoint within braking distance, the arc
// that reaches it from here, and the speed at which that arc holds the road.
float CarAiDriver::SafeSpeed(Vector3 here, Vector3 forward, float speed) const {
  float safe = maxSpeed;
  float sight = speed * speed / (2 * kBraking) + kSightline;
  int count = int(waypoints.size());
  for (int k = 0, i = currentWaypoint; k < count && i < count; ++k) {
    Vector3 to = waypoints[i] - here;
    float away = Vector3{to.x, 0, to.z}.magnitude();
    if (away > sight) break;
    float turn = std::abs(SignedYaw(forward, to)) * Mathf::Deg2Rad;
    if (turn > 0.01f) {
      float radius = away / (2 * std::sin(std::min(turn, 1.5707963f)));
      safe = std::min(safe, std::sqrt(kCornerGrip * radius));
    }
    if (++i == count && loop) i = 0;
  }
  return safe;
}

void CarAiDriver::FixedUpdate() {
  auto* car = GetComponent<CarPhysicsController>();
  if (!car || !car->aiControl) return;
  int count = int(waypoints.size());
  Vector3 here = transform()->position();
  Vector3 forward = transform()->forward();
  while (currentWaypoint < count) {
    Vector3 d = waypoints[currentWaypoint] - here;
    float away = Vector3{d.x, 0, d.z}.magnitude();
    // One passed close by, turning inside it, is done with: the car never circles back to it.
    bool passed = away < 4 * reachDistance && d.x * forward.x + d.z * forward.z < 0;
    if (away > reachDistance && !passed) break;
    ++currentWaypoint;
    if (currentWaypoint == count && loop && count > 1) currentWaypoint = 0;
  }
  if (currentWaypoint >= count) {
    car->Drive({.hold = true});
    return;
  }
  Vector3 to = waypoints[currentWaypoint] - here;
  float steer = std::clamp(SignedYaw(forward, to) / 45.0f, -1.0f, 1.0f);
  float wanted = SafeSpeed(here, forward, std::abs(car->currentSpeed));
  car->Drive(wanted > 0 ? DriveInput{.steer = steer, .cruise = wanted}
                        : DriveInput{.steer = steer, .hold = true});
}
