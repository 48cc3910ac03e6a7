// SplineMover.h — moves its object along a smooth curve through a list of points at a set
// speed, facing the way it goes. A speed of 0 holds it where it is; a new speed carries it
// on from there. On an object with a (non-kinematic) Rigidbody it drives the body instead,
// with a pull no stronger than a car's tyres, so that a hit pushes the body off its curve
// and it finds its way back; a body held up keeps its place on the curve.
#pragma once
#include <vector>

#include "platform/runtime/Behaviour.h"

class Rigidbody;

class SplineMover : public Behaviour {
public:
  std::vector<Vector3> points;  // world positions the curve passes through, in order
  float speed = 5;              // m/s along the curve
  bool loop = true;             // after the last point, round to the first again
  bool faceForward = true;      // turn to face along the curve
  float distance = 0;           // metres travelled along the curve
  float grip = 6;               // m/s²: the most a driven body speeds up, slows or turns by

  // 0 (or less) halts the mover where it is; a positive speed moves it on from there.
  void ChangeSpeed(float newSpeed);
  // The curve's point `metres` further along than the mover has come.
  Vector3 PointAhead(float metres) const;

  static void Describe(TypeBuilder<SplineMover>& t) {
    t.Field<&SplineMover::points>("points")
        .Field<&SplineMover::speed>("speed")
        .Field<&SplineMover::loop>("loop")
        .Field<&SplineMover::faceForward>("faceForward")
        .Field<&SplineMover::distance>("distance")
        .Field<&SplineMover::grip>("grip")
        .Method<&SplineMover::ChangeSpeed>("ChangeSpeed");
  }

protected:
  void Start() override;
  void FixedUpdate() override;

private:
  void Sample();  // the curve as a fine polyline, measured
  void Place();
  Vector3 At(float along, Vector3* ahead = nullptr) const;  // the curve's point that far along
  float Wrap(float along) const;
  void Drive(Rigidbody& body);
  float Progress(Vector3 position) const;  // how far along the curve the body has come

  std::vector<Vector3> samples_;
  std::vector<float> lengths_;    // distance along the curve at each sample
  std::vector<Vector3> sampled_;  // the points the samples were made from
  bool sampledLoop_ = false;
};
