// Impacts.h — the hardest knock a vehicle's body took at the last physics step: the closing
// speed of a new contact with anything but the ground it stands on.
#pragma once
#include <algorithm>

#include "platform/physics/Rigidbody.h"

class Impacts {
public:
  static constexpr float kGround = 0.7f;  // a push this close to straight up is the ground

  static float Hardest(const Rigidbody& body) {
    float hardest = 0;
    for (const BodyContact& c : body.contacts())
      if (c.isNew && c.normal.y < kGround) hardest = std::max(hardest, c.speed);
    return hardest;
  }
};
