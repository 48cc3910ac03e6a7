// WheelDrive.h — the wheels of a driven rigid body. Each wheel is a ray down from its mount:
// where it meets the ground, a spring and damper hold the body up, and the tyre pushes on the
// ground within its grip: sideways to stop the wheel sliding, along the way it points to drive
// and brake. Asked for more than its grip, a tyre slides and grips less until it has caught.
#pragma once
#include <vector>

#include "platform/runtime/Math.h"

class Rigidbody;

struct Wheel {
  Vector3 mount;  // local to the body: where the wheel's spring is fixed
  bool steered = false;
  bool driven = false;
  bool sliding = false;  // the tyre lost its grip at the last step
};

// What the engine and brakes do in one step, in newtons for the whole vehicle.
struct DriveForces {
  float drive = 0;      // along the heading; negative backwards
  float brake = 0;      // against the motion, on every wheel
  float handbrake = 0;  // against the motion, on the wheels that do not steer, locking them
};

// How a vehicle's engine and brakes pull at each speed.
struct Powertrain {
  float engineForce = 0;   // N at the peak of the curve
  float topSpeed = 0;      // m/s where the curve runs out ahead
  float reverseSpeed = 0;  // m/s where it runs out backwards
  float brakeForce = 0;    // N with the brake fully on, at a standstill
  float brakeFade = 0;     // share of the brake's force lost at top speed
  float coastBrake = 0;    // share of the brake that holds back off the throttle (engine braking)
  const std::vector<float>* curve = nullptr;  // share of the engine's force at evenly spaced
                                              // speeds from 0 to the top; none: flat

  // The engine's share at `speed` (m/s, either way) out of `limit`: 0 beyond it.
  static float Share(const std::vector<float>* curve, float speed, float limit);
  // The forces for `throttle` (−1..1: ahead, or brake and then reverse) at `speed` along the
  // heading; `hold` (a parked or stopped vehicle) brakes fully whatever the throttle says.
  DriveForces Forces(float speed, float throttle, bool handbrake, bool hold) const;
};

class WheelDrive {
public:
  std::vector<Wheel> wheels;
  float radius = 0.35f;        // m
  float travel = 0.3f;         // m of spring between fully out and fully in
  float grip = 1.2f;           // friction coefficient of the tyres
  float slideGrip = 0.8f;      // share of the grip a sliding tyre keeps
  float handbrakeGrip = 0.2f;  // share of the sideways grip a locked tyre keeps
  float rollInfluence = 0.4f;  // 1: tyres push sideways at the ground; 0: level with the
                               // centre of mass, so that turns lean the body less

  // A car's four wheels, front ones steered, all driven; or a motorbike's two, in line.
  static WheelDrive Car(float wheelBase, float track, float mountHeight);
  static WheelDrive Motorbike(float wheelBase, float mountHeight);

  // The body's speed along its heading.
  static float ForwardSpeed(const Rigidbody& body);

  // One physics step of forces on `body`, with the steered wheels turned by `steerDegrees`.
  void Apply(Rigidbody& body, DriveForces forces, float steerDegrees, float dt);
  int grounded() const { return grounded_; }  // wheels on the ground at the last step
  int sliding() const;                        // of those, the ones sliding

private:
  int grounded_ = 0;
};
