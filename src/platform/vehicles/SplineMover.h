// SplineMover.h — moves its object along a smooth curve through a list of points at a set
// speed, facing the way it goes. A speed of 0 holds it where it is; a new speed carries it
// on from there.
#pragma once
#include <vector>

#include "platform/runtime/Behaviour.h"

class SplineMover : public Behaviour {
public:
  std::vector<Vector3> points;  // world positions the curve passes through, in order
  float speed = 5;              // m/s along the curve
  bool loop = true;             // after the last point, round to the first again
  bool faceForward = true;      // turn to face along the curve
  float distance = 0;           // metres travelled along the curve

  // 0 (or less) halts the mover where it is; a positive speed moves it on from there.
  void ChangeSpeed(float newSpeed);

  static void Describe(TypeBuilder<SplineMover>& t) {
    t.Field<&SplineMover::points>("points")
        .Field<&SplineMover::speed>("speed")
        .Field<&SplineMover::loop>("loop")
        .Field<&SplineMover::faceForward>("faceForward")
        .Field<&SplineMover::distance>("distance")
        .Method<&SplineMover::ChangeSpeed>("ChangeSpeed");
  }

protected:
  void Start() override;
  void FixedUpdate() override;

private:
  void Sample();  // the curve as a fine polyline, measured
  void Place();

  std::vector<Vector3> samples_;
  std::vector<float> lengths_;    // distance along the curve at each sample
  std::vector<Vector3> sampled_;  // the points the samples were made from
  bool sampledLoop_ = false;
};
