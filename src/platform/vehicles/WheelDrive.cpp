#include "platform/vehicles/WheelDrive.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SurfaceTable.h"
#include "platform/runtime/Transform.h"

namespace {
constexpr float kRestShare = 0.4f;  // of the travel, taken up by the body's weight at rest
constexpr float kDampingRatio = 0.9f;
constexpr float kSteady = 0.05f;  // m/s: close enough to the wanted speed
constexpr float kGripShare = 0.5f;
}  // namespace

WheelDrive WheelDrive::Car(float wheelBase, float track, float mountHeight) {
  WheelDrive w;
  float x = track / 2, z = wheelBase / 2;
  // Every wheel driven: the engine's pull is spread over all four tyres' grip.
  w.wheels = {{{-x, mountHeight, z}, true, true},
              {{x, mountHeight, z}, true, true},
              {{-x, mountHeight, -z}, false, true},
              {{x, mountHeight, -z}, false, true}};
  return w;
}

WheelDrive WheelDrive::Motorbike(float wheelBase, float mountHeight) {
  WheelDrive w;
  w.wheels = {{{0, mountHeight, wheelBase / 2}, true, false},
              {{0, mountHeight, -wheelBase / 2}, false, true}};
  return w;
}

DriveForces WheelDrive::Control(float speed, float throttle, float forwardLimit,
                                float backwardLimit, float acceleration, float mass) {
  throttle = std::clamp(throttle, -1.0f, 1.0f);
  float wanted = throttle >= 0 ? throttle * forwardLimit : throttle * backwardLimit;
  float push = std::max(acceleration, 0.0f) * mass;
  // At rest with no throttle the brakes hold it there.
  if (std::abs(wanted - speed) <= kSteady) return {0, throttle == 0 ? push : 0};
  bool faster = wanted > speed;
  // Slowing down is braking; only then does the engine pull the other way.
  if (throttle == 0 || (faster && speed < -kSteady) || (!faster && speed > kSteady))
    return {0, push};
  return {faster ? push : -push, 0};
}

float WheelDrive::ForwardSpeed(const Rigidbody& body) {
  return Vector3::Dot(body.velocity(), body.transform()->forward());
}

void WheelDrive::Apply(Rigidbody& body, DriveForces forces, float steerDegrees, float dt) {
  Transform* t = body.transform();
  const float mass = std::max(body.mass, 0.001f);
  const int n = std::max(int(wheels.size()), 1);
  const float share = mass / float(n);
  // A spring that carries the wheel's share of the weight at kRestShare of its travel.
  const float stiffness = share * -PhysicsWorld::kGravity.y / (kRestShare * travel);
  const float damping = 2 * kDampingRatio * std::sqrt(stiffness * share);
  const float reach = travel + radius;
  const Vector3 up = t->up();
  const Quaternion steer = Quaternion::AngleAxis(steerDegrees, up) * t->rotation();
  int driven = 0;
  for (const Wheel& w : wheels) driven += w.driven;

  grounded_ = 0;
  for (size_t i = 0; i < wheels.size(); ++i) {
    const Wheel& w = wheels[i];
    Vector3 mount = t->TransformPoint(w.mount);
    auto hit = PhysicsWorld::Get().Raycast(mount, -up, reach, body.gameObject());
    if (!hit) continue;
    ++grounded_;
    float compression = std::min(reach - hit->distance, travel);
    // How fast the spring is being pushed in, by the body moving towards the ground.
    float closing = -Vector3::Dot(body.GetPointVelocity(mount), up);
    float load = std::max(stiffness * compression + damping * closing, 0.0f);
    Vector3 contact = hit->point;
    body.AddForceAtPosition(up * load, contact);

    Quaternion heading = w.steered ? steer : t->rotation();
    Vector3 forward = heading * Vector3::forward();
    Vector3 side = heading * Vector3::right();
    Vector3 v = body.GetPointVelocity(contact);
    const Surface& ground = SurfaceTable::Get().Of(hit->collider->surface);
    float limit = grip * ground.grip * load;
    // Half the push that would stop this wheel's share of the mass sliding sideways in one
    // step: the whole of it would rock the body, as it also turns it.
    float lateral = std::clamp(-Vector3::Dot(v, side) * kGripShare * share / dt, -limit, limit);
    float along = 0;
    if (w.driven && driven > 0) along += forces.drive / float(driven);
    float rolling = Vector3::Dot(v, forward);
    along -= rolling * ground.rolling * share;
    float brake = std::min(forces.brake / float(n), std::abs(rolling) * kGripShare * share / dt);
    along -= std::copysign(brake, rolling);
    along = std::clamp(along, -limit, limit);
    body.AddForceAtPosition(side * lateral + forward * along, contact);
  }
}
