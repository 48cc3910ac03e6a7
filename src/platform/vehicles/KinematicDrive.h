// KinematicDrive.h — the plain driving model of headless runs: speed eases towards what the
// throttle asks for, steering turns about the vehicle's up axis, the transform moves forward.
#pragma once

class Transform;

struct DriveInput {
  float throttle = 0;  // -1 full reverse .. 1 full ahead
  float steer = 0;     // -1 left .. 1 right

  // Arrow keys or W/A/S/D, and the on-screen steering, throttle and brake.
  static DriveInput FromKeys();
};

class KinematicDrive {
public:
  // The speed after `dt` seconds: towards throttle × the limit of its direction, changing by
  // at most `acceleration` m/s per second; no throttle rolls to a stop at the same rate.
  static float Accelerate(float speed, float throttle, float forwardLimit, float backwardLimit,
                          float acceleration, float dt);
  // Turns by steer × steerSpeed degrees per second (only while moving, mirrored in reverse)
  // and moves forward by speed × dt.
  static void Move(Transform* transform, float speed, float steer, float steerSpeed, float dt);
};
