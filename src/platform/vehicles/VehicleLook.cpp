/*
 * Works out a vehicle's wheel, light and particle effects from how its transform moves between
 * frames. Start gathers the wheels and lamps from the children; after that each running frame goes
 * through Measure, Turn, Light and Emit in that order, since the later steps read the speeds,
 * steering and braking that Measure leaves in the members. Only splashes and sparks need a
 * Rigidbody, so a vehicle moved without one still shows the rest.
 */
#include "platform/vehicles/VehicleLook.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/vehicles/Impacts.h"

namespace {
constexpr float kDegrees = 57.2957795f;
constexpr size_t kMostParticles = 400;
constexpr float kJump = 100;  // m/s: faster is a vehicle put in a new place
const Color kTailLit{1, 0.08f, 0.05f, 1};
const Color kSmoke{0.86f, 0.86f, 0.88f, 0.5f};
const Color kDust{0.62f, 0.56f, 0.45f, 0.18f};
const Color kSpark{1, 0.75f, 0.3f, 1};
const Color kSplash{0.85f, 0.92f, 1, 0.8f};
const Color kFoam{0.92f, 0.95f, 0.97f, 0.55f};

bool Starts(std::string_view name, std::string_view prefix) {
  return name.substr(0, prefix.size()) == prefix;
}

// Radians from +z towards +x, so a turn to the right raises it.
float Heading(Vector3 forward) {
  return std::atan2(forward.x, forward.z);
}

Rigidbody* BodyAbove(Transform* t) {
  for (; t; t = t->parent())
    if (auto* body = t->gameObject()->GetComponent<Rigidbody>()) return body;
  return nullptr;
}
}  // namespace

void VehicleLook::Start() {
  float front = 0, rear = 0;
  for (Transform* child : transform()->children()) {
    std::string_view name = child->gameObject()->name;
    auto* renderer = child->gameObject()->GetComponent<MeshRenderer>();
    if (Starts(name, "Wheel")) {
      bool ahead = child->localPosition().z > 0;
      // The resting rotation is kept because Turn builds each pose afresh from it instead of
      // adding to the last one.
      wheels_.push_back({child, child->localRotation(), ahead});
      (ahead ? front : rear) = child->localPosition().z;
    } else if (Starts(name, "Tail") && renderer) {
      tails_.push_back({renderer, renderer->color});
    } else if ((Starts(name, "Light") || name == "Headlight") && renderer) {
      renderer->glow = 0.9f;
    }
  }
  // Without wheels both values stay 0 and the default wheel base remains.
  if (front > rear) wheelBase_ = front - rear;
  Light();
}

void VehicleLook::LateUpdate() {
  float dt = Time::deltaTime;
  if (dt <= 0) return;  // a paused game holds its wheels, lights and smoke
  Measure(dt);
  Turn(dt);
  Light();
  Emit(dt);
}

void VehicleLook::Measure(float dt) {
  Vector3 position = transform()->position();
  Vector3 forward = transform()->forward();
  float heading = Heading(forward);
  if (!measured_) {
    measured_ = true;
    lastPosition_ = position;
    lastHeading_ = heading;
    return;
  }
  Vector3 velocity = (position - lastPosition_) * (1 / dt);
  // Takes the short way round where the angle wraps: from 3.1 to -3.1 is a turn of about 0.08, not
  // -6.2.
  float turn = std::remainder(heading - lastHeading_, 2 * 3.14159265f);
  lastPosition_ = position;
  lastHeading_ = heading;
  // The new position is already stored, so the jump is left out once and the next frame measures
  // normally; speed and steering keep their earlier values.
  if (velocity.magnitude() > kJump) return;  // put somewhere else (a revive), not driven
  float was = speed_;
  speed_ = Vector3::Dot(velocity, forward);
  sideways_ = Vector3::Dot(velocity, transform()->right());
  // The product is positive only if the direction of travel stayed the same. With the default
  // threshold of 3, going from 20 to 19.9 m/s in 0.02 s is 5 m/s² and lights the lamps.
  braking_ = speed_ * was > 0 && std::abs(speed_) > 1 &&
             (std::abs(was) - std::abs(speed_)) / dt > brakeLight;
  // The bend the body drives says how far the front wheels must be turned: a wheel base
  // travelling round a circle of radius r turns them by atan(base / r).
  float target = 0;
  // At 10 m/s, turning 0.5 rad/s on a 2.6 m base, this gives atan(0.13), about 7.4 degrees.
  // Dividing by the signed speed keeps the angle right in reverse; near standstill the wheels aim
  // straight.
  if (std::abs(speed_) > 1) target = std::atan(wheelBase_ * (turn / dt) / speed_) * kDegrees;
  target = std::clamp(target, -maxSteer, maxSteer);
  // A 0.02 s frame closes a fifth of the gap; the cap at 1 prevents overshoot in frames longer
  // than 0.1 s.
  steer_ += (target - steer_) * std::min(1.0f, dt * 10);
}

void VehicleLook::Turn(float dt) {
  // Wrapping to within half a turn keeps the angle small, so it loses no precision on a long
  // drive.
  spin_ = std::remainder(spin_ + speed_ * dt / wheelRadius * kDegrees, 360.0f);
  for (const Wheel& w : wheels_) {
    Transform* t = w.transform.get();
    if (!t) continue;
    // The roll goes on before the steering, so the axle it rolls about turns with the wheel.
    Quaternion rolled = Quaternion::Euler(spin_, 0, 0) * w.rest;
    t->setLocalRotation(w.steered ? Quaternion::Euler(0, steer_, 0) * rolled : rolled);
  }
}

void VehicleLook::Light() {
  for (const Lamp& lamp : tails_) {
    MeshRenderer* r = lamp.renderer.get();
    if (!r) continue;
    // Dim red while driving on, bright whatever the light while braking.
    const Color& c = lamp.rest;
    // Dimmed from the stored colour, as dimming the current one would darken it further each
    // frame.
    r->color = braking_ ? kTailLit : Color{c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a};
    r->glow = braking_ ? 1.0f : 0.0f;
  }
}

float VehicleLook::Random() {
  seed_ = seed_ * 1664525u + 1013904223u;
  // The top 24 bits fit a float exactly, so the result stays below 1.
  return float(seed_ >> 8) / float(1u << 24);
}

void VehicleLook::Puff(Vector3 at, Color color, float size, float grow, float life, float rise,
                       Vector3 velocity, float spread) {
  // At the limit new particles are dropped; the living ones are left alone.
  if (particles_.size() >= kMostParticles) return;
  Vector3 jitter{Random() - 0.5f, Random() - 0.5f, Random() - 0.5f};
  particles_.push_back({at, velocity + jitter * (2 * spread), color, size, grow, 0,
                        life * (0.7f + 0.6f * Random()), rise});
}

void VehicleLook::Emit(float dt) {
  for (Particle& p : particles_) {
    p.age += dt;
    // Drag takes 1.5 of the velocity per second; the floor at 0 stops a long frame from reversing
    // it.
    p.velocity = p.velocity * std::max(0.0f, 1 - dt * 1.5f) + Vector3{0, p.rise * dt, 0};
    p.position = p.position + p.velocity * dt;
    p.size += p.grow * dt;
  }
  // Clearing the expired ones before emitting makes room under the limit.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });

  Vector3 down = transform()->up() * -wheelRadius;
  bool sliding = std::abs(sideways_) > slide;
  bool dusty = std::abs(speed_) > dust;
  if (sliding || dusty) {
    // Counts puffs per unsteered wheel and carries the fraction over: sliding for 0.02 s adds 0.8,
    // so the first frame emits none and the second, at 1.6, emits one and keeps 0.6.
    puffs_ += dt * (sliding ? 40.0f : 6.0f);
    for (; puffs_ >= 1; puffs_ -= 1)
      for (const Wheel& w : wheels_) {
        if (w.steered || !w.transform.get()) continue;
        Vector3 at = w.transform->position() + down;
        Vector3 drift = transform()->forward() * (-0.15f * speed_) + Vector3{0, 0.6f, 0};
        if (sliding)
          Puff(at, kSmoke, 0.5f, 1.6f, 1.6f, 0.8f, drift, 0.6f);
        else
          Puff(at, kDust, 0.35f, 0.9f, 0.9f, 0.3f, drift, 0.4f);
      }
  }
  Rigidbody* body = BodyAbove(transform());
  if (!body) return;
  std::optional<float> water = body->waterLevel();
  // Only the change from dry to wet splashes, so wet_ must be updated after this test.
  if (water && !wet_) Splash(*water, body->velocity());
  wet_ = water.has_value();
  for (const BodyContact& c : body->contacts()) {
    // Lasting contacts, ground-like ones and light knocks throw no sparks.
    if (!c.isNew || c.normal.y >= Impacts::kGround || c.speed < strike) continue;
    // A 3 m/s knock gives 12 sparks; from 10 m/s the count stays at 40.
    int sparks = std::min(40, int(c.speed * 4));
    for (int i = 0; i < sparks; ++i)
      Puff(c.point, kSpark, 0.12f, 0, 0.5f, -9.8f,
           c.normal * (1.5f + c.speed * 0.3f) + Vector3{0, 2, 0}, 2.5f);
  }
}

void VehicleLook::Splash(float surface, Vector3 velocity) {
  float speed = velocity.magnitude();
  if (speed < splash) return;
  Vector3 centre = transform()->position();
  centre.y = surface;
  float reach = 1 + wheelBase_ / 2;
  // Drops thrown out and up, faster the harder it came down, falling back; white water
  // spreading on the surface round the body.
  int drops = std::min(200, int(40 + speed * 10));
  // 90 drops at 5 m/s, 200 from 16 m/s up, all within the shared particle limit.
  for (int i = 0; i < drops; ++i) {
    Vector3 out = Vector3{Random() - 0.5f, 0, Random() - 0.5f} * 2;
    Puff(centre + out * reach, kSplash, 0.16f, 0.2f, 0.9f, -9.8f,
         out * (1.5f + speed * 0.2f) + Vector3{0, 3.5f + speed * 0.35f, 0}, 1.2f);
  }
  for (int i = 0; i < 16; ++i) {
    Vector3 out = Vector3{Random() - 0.5f, 0, Random() - 0.5f} * 2;
    Puff(centre + out * reach, kFoam, 0.7f, 0.6f, 1.6f, 0, out * 1.5f, 0.3f);
  }
}
