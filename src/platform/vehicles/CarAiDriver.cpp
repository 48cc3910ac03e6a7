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
}  // namespace

void CarAiDriver::FixedUpdate() {
  auto* car = GetComponent<CarPhysicsController>();
  if (!car || !car->aiControl) return;
  int count = int(waypoints.size());
  Vector3 here = transform()->position();
  while (currentWaypoint < count) {
    Vector3 d = waypoints[currentWaypoint] - here;
    if (Vector3{d.x, 0, d.z}.magnitude() > reachDistance) break;
    ++currentWaypoint;
    if (currentWaypoint == count && loop && count > 1) currentWaypoint = 0;
  }
  if (currentWaypoint >= count) {
    car->Drive({});
    return;
  }
  Vector3 to = waypoints[currentWaypoint] - here;
  float steer = std::clamp(SignedYaw(transform()->forward(), to) / 45.0f, -1.0f, 1.0f);
  float throttle = car->maxSpeed > 0 ? std::min(1.0f, maxSpeed / car->maxSpeed) : 0;
  car->Drive({throttle, steer});
}
