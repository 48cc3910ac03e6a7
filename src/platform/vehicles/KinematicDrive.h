// KinematicDrive.h — the plain driving model of headless runs: speed eases towards what the
// throttle asks for, steering turns about the vehicle's up axis, the transform moves forward.
#pragma once

class Transform;

struct DriveInput {
  float throttle = 0;      // -1 full reverse .. 1 full ahead
  float steer = 0;         // -1 left .. 1 right
  bool handbrake = false;  // locks the rear wheels, for a skid turn
  bool hold = false;       // stands on every brake, whatever the rest says: a stop
  float cruise = 0;        // m/s an AI driver wants held, in place of the throttle; 0: none

  // Arrow keys or W/A/S/D and Space, and the on-screen steering, throttle, brake and handbrake.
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
