/*
 * Makes up to three separate turns in sequence, so an earlier turn tilts the later axes.
 */
#include "world/WheelMover.h"

void WheelMover::Update() {
  float degrees = direction * turnSpeed;
  if (X) transform()->Rotate(Vector3{degrees, 0, 0});
  if (Y) transform()->Rotate(Vector3{0, degrees, 0});
  if (Z) transform()->Rotate(Vector3{0, 0, degrees});
}
