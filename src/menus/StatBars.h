// StatBars.h — the showroom's Handling, Brake and Gear bars of a vehicle, read from the tuning
// of its car or motorbike controller and its body: what it pulls and how fast it ends up
// (Gear), how hard it can stop (Brake), and how it grips and turns for its weight (Handling).
// Each bar is 0..1 over the range the game's vehicles span.
#pragma once
#include <optional>

class GameObject;
struct Powertrain;

struct StatBars {
  float handling = 0, brake = 0, gear = 0;

  // The tuning numbers the bars are made of.
  struct Tuning {
    float mass = 1;           // kg
    float engineForce = 0;    // N at the peak of the curve
    float topSpeed = 0;       // m/s it ends up at, flat out
    float brakeForce = 0;     // N
    float grip = 1;           // friction coefficient of the tyres
    float maxSteerAngle = 0;  // degrees
    float steerFalloff = 0;   // m/s at which the steer halves; 0: it never does
  };

  static StatBars From(const Tuning& tuning);
  // The bars of the vehicle an object carries; none without a car or motorbike controller.
  static std::optional<StatBars> Of(const GameObject& vehicle);
  // Where pull and drag meet: the top speed flat out, in m/s.
  static float TopSpeed(const Powertrain& power, float airDrag);
};
