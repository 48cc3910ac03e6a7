/*
 * Turns a vehicle's controller and body into three showroom bars. Of gathers the tuning, with
 * TopSpeed working out the speed that pull and drag allow, and From scales those numbers to 0..1
 * and blends them. Nothing is stored between calls.
 */
#include "menus/StatBars.h"

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/GameObject.h"
#include "platform/vehicles/CarPhysicsController.h"
#include "platform/vehicles/MotorbikeController.h"

namespace {
// Where a figure lies between the weakest and the strongest vehicle the game tunes: 0..1.
float Span(float value, float low, float high) {
  // Span(9.5, 5, 14) is 4.5 / 9 = 0.5; 20 gives 1 and 2 gives 0.
  return std::clamp((value - low) / (high - low), 0.0f, 1.0f);
}

// Without a curve the engine force counts in full.
float PeakShare(const Powertrain& p) {
  if (!p.curve || p.curve->empty()) return 1;
  return *std::max_element(p.curve->begin(), p.curve->end());
}
}  // namespace

// Halves the range 40 times, keeping the half where pull still beats drag; an engine that never
// pulls ends at 0.
float StatBars::TopSpeed(const Powertrain& power, float airDrag) {
  float low = 0, high = std::max(power.topSpeed, 0.0f);
  for (int i = 0; i < 40; ++i) {
    float v = (low + high) / 2;
    bool pulls = power.engineForce * Powertrain::Share(power.curve, v, power.topSpeed) >
                 std::max(airDrag, 0.0f) * v * v;
    (pulls ? low : high) = v;
  }
  return low;
}

StatBars StatBars::From(const Tuning& t) {
  // A mass below 1 counts as 1, which keeps the divisions finite.
  const float mass = std::max(t.mass, 1.0f);
  const float g = -PhysicsWorld::kGravity.y;
  StatBars bars;
  bars.gear = 0.5f * Span(t.engineForce / mass, 5, 14) + 0.5f * Span(t.topSpeed, 15, 40);
  // The tyres stop a car no harder than they grip.
  bars.brake = Span(std::min(t.brakeForce / mass, t.grip * g), 3, 13);
  // A wheel that keeps its angle at speed, on light, grippy tyres, handles.
  float steerAtSpeed =
      t.steerFalloff > 0 ? t.maxSteerAngle / (1 + 20 / t.steerFalloff) : t.maxSteerAngle;
  // With maxSteerAngle 30 and steerFalloff 20 the steer at speed is 30 / 2 = 15, so its span is 7
  // / 16. Mass goes in negated so that lighter scores higher.
  bars.handling = 0.5f * Span(t.grip, 0.8f, 1.4f) + 0.3f * Span(steerAtSpeed, 8, 24) +
                  0.2f * Span(-mass, -2000, -150);
  return bars;
}

std::optional<StatBars> StatBars::Of(const GameObject& vehicle) {
  const auto* body = vehicle.GetComponent<Rigidbody>();
  Tuning t;
  t.mass = body ? body->mass : 1;
  if (const auto* car = vehicle.GetComponent<CarPhysicsController>()) {
    Powertrain p = car->powertrain();
    t.engineForce = p.engineForce * PeakShare(p);
    t.topSpeed = TopSpeed(p, car->airDrag);
    t.brakeForce = p.brakeForce;
    t.grip = car->grip;
    t.maxSteerAngle = car->maxSteerAngle;
    t.steerFalloff = car->steerFalloff;
    return From(t);
  }
  if (const auto* bike = vehicle.GetComponent<MotorbikeController>()) {
    Powertrain p = bike->powertrain(t.mass);
    t.engineForce = p.engineForce * PeakShare(p);
    t.topSpeed = TopSpeed(p, 0);
    t.brakeForce = p.brakeForce;
    t.grip = bike->grip;
    t.maxSteerAngle = bike->maxSteerAngle;
    return From(t);
  }
  return std::nullopt;
}
