// WheelDrive.h — the wheels of a driven rigid body. Each wheel is a ray down from its mount:
// where it meets the ground, a spring and damper hold the body up, the tyre's grip stops the
// wheel sliding sideways, and drive and brake forces push along the way the wheel points.
#pragma once
#include <vector>

#include "platform/runtime/Math.h"

class Rigidbody;

struct Wheel {
  Vector3 mount;  // local to the body: where the wheel's spring is fixed
  bool steered = false;
  bool driven = false;
};

// What the engine and brakes do in one step, in newtons for the whole vehicle.
struct DriveForces {
  float drive = 0;  // along the heading; negative backwards
  float brake = 0;  // against the motion
};

class WheelDrive {
public:
  std::vector<Wheel> wheels;
  float radius = 0.35f;  // m
  float travel = 0.3f;   // m of spring between fully out and fully in
  float grip = 1.2f;     // friction coefficient of the tyres

  // A car's four wheels, front ones steered, all driven; or a motorbike's two, in line.
  static WheelDrive Car(float wheelBase, float track, float mountHeight);
  static WheelDrive Motorbike(float wheelBase, float mountHeight);

  // The drive and brake that take `speed` (m/s along the heading) towards what `throttle`
  // (−1..1) asks for, changing it by `acceleration` m/s per second; no throttle brakes.
  static DriveForces Control(float speed, float throttle, float forwardLimit, float backwardLimit,
                             float acceleration, float mass);
  // The body's speed along its heading.
  static float ForwardSpeed(const Rigidbody& body);

  // One physics step of forces on `body`, with the steered wheels turned by `steerDegrees`.
  void Apply(Rigidbody& body, DriveForces forces, float steerDegrees, float dt);
  int grounded() const { return grounded_; }  // wheels on the ground at the last step

private:
  int grounded_ = 0;
};
