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
constexpr float kSteady = 0.05f;  // m/s: as good as standing
constexpr float kGripShare = 0.5f;
constexpr float kTraction = 0.9f;  // share of a tyre's grip the engine may use
}  // namespace

float Powertrain::Share(const std::vector<float>* curve, float speed, float limit) {
  float x = limit > 0 ? std::abs(speed) / limit : 1;
  if (x >= 1) return 0;
  if (!curve || curve->empty()) return 1;
  if (curve->size() == 1) return curve->front() * (1 - x);
  float at = x * float(curve->size() - 1);
  size_t i = std::min(size_t(at), curve->size() - 2);
  float t = at - float(i);
  return (*curve)[i] + ((*curve)[i + 1] - (*curve)[i]) * t;
}

DriveForces Powertrain::Forces(float speed, float throttle, bool handbrake, bool hold) const {
  throttle = std::clamp(throttle, -1.0f, 1.0f);
  DriveForces f;
  float fade = topSpeed > 0 ? std::min(std::abs(speed) / topSpeed, 1.0f) * brakeFade : 0;
  float brake = std::max(brakeForce, 0.0f) * (1 - fade);
  if (handbrake) f.handbrake = brake;
  if (hold) {
    f.brake = brake;
    return f;
  }
  if (throttle == 0) {
    f.brake = brake * coastBrake;
  } else if (throttle > 0 ? speed < -kSteady : speed > kSteady) {
    f.brake = brake * std::abs(throttle);  // against the way it rolls: that is braking
  } else if (!handbrake) {
    float limit = throttle > 0 ? topSpeed : reverseSpeed;
    f.drive = throttle * std::max(engineForce, 0.0f) * Share(curve, speed, limit);
  }
  return f;
}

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

float WheelDrive::ForwardSpeed(const Rigidbody& body) {
  return Vector3::Dot(body.velocity(), body.transform()->forward());
}

int WheelDrive::sliding() const {
  return int(std::count_if(wheels.begin(), wheels.end(), [](const Wheel& w) { return w.sliding; }));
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
  const Vector3 centre = body.worldCenterOfMass();
  const Quaternion steer = Quaternion::AngleAxis(steerDegrees, up) * t->rotation();
  int driven = 0, locked = 0;
  for (const Wheel& w : wheels) {
    driven += w.driven && !(forces.handbrake > 0 && !w.steered);
    locked += !w.steered;
  }

  grounded_ = 0;
  for (Wheel& w : wheels) {
    Vector3 mount = t->TransformPoint(w.mount);
    auto hit = PhysicsWorld::Get().Raycast(mount, -up, reach, body.gameObject());
    if (!hit) {
      w.sliding = false;
      continue;
    }
    ++grounded_;
    float compression = std::min(reach - hit->distance, travel);
    // How fast the spring is being pushed in, by the body moving towards the ground.
    float closing = -Vector3::Dot(body.GetPointVelocity(mount), up);
    float load = std::max(stiffness * compression + damping * closing, 0.0f);
    Vector3 contact = hit->point;
    body.AddForceAtPosition(up * load, contact);

    const bool handbraked = forces.handbrake > 0 && !w.steered;
    Quaternion heading = w.steered ? steer : t->rotation();
    Vector3 forward = heading * Vector3::forward();
    Vector3 side = heading * Vector3::right();
    Vector3 v = body.GetPointVelocity(contact);
    const Surface& ground = SurfaceTable::Get().Of(hit->collider->surface);
    const float holding = grip * ground.grip * load;
    float limit = holding * (w.sliding ? slideGrip : 1);
    // Half the push that would stop this wheel's share of the mass sliding sideways in one
    // step: the whole of it would rock the body, as it also turns it.
    float lateral = -Vector3::Dot(v, side) * kGripShare * share / dt;
    float rolling = Vector3::Dot(v, forward);
    float stopping = std::abs(rolling) * kGripShare * share / dt;  // what halts the wheel
    float along = -rolling * ground.rolling * share;
    // The engine's pull never spins a tyre on its own (traction control): cornering on the
    // throttle, or the handbrake, are what break it loose.
    if (w.driven && !handbraked && driven > 0)
      along += std::clamp(forces.drive / float(driven), -holding * kTraction, holding * kTraction);
    float brake = forces.brake / float(n) + (handbraked ? forces.handbrake / float(locked) : 0);
    along -= std::copysign(std::min(brake, stopping), rolling);
    // A locked tyre skids: it holds sideways far less than a rolling one.
    if (handbraked) lateral *= handbrakeGrip;
    // The tyre's grip is shared between pushing along and holding sideways.
    float asked = std::sqrt(lateral * lateral + along * along);
    w.sliding = asked > limit;
    if (w.sliding) {
      lateral *= limit / asked;
      along *= limit / asked;
    }
    // Sideways pushes act partway up towards the centre of mass, as the body's roll bars do.
    Vector3 at = contact + up * (Vector3::Dot(centre - contact, up) * (1 - rollInfluence));
    body.AddForceAtPosition(side * lateral, at);
    body.AddForceAtPosition(forward * along, contact);
  }
}
