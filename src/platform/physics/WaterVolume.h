// WaterVolume.h — deep water in a trigger volume: a body inside is held back and carried by
// the water, so it slows and sinks slowly to the bottom instead of driving on. The body knows
// the water's surface (the top of the volume's box) while it is held (Rigidbody::waterLevel).
#pragma once
#include <vector>

#include "platform/runtime/Behaviour.h"

class Rigidbody;

class WaterVolume : public Behaviour {
public:
  float drag = 1.5f;      // 1/s: the share of a body's speed the water takes each second
  float buoyancy = 0.7f;  // the share of a body's weight the water carries

  static void Describe(TypeBuilder<WaterVolume>& t) {
    t.Field<&WaterVolume::drag>("drag").Field<&WaterVolume::buoyancy>("buoyancy");
  }

protected:
  void FixedUpdate() override;
  void OnTriggerStay(Collider* other) override;
  void OnDisable() override;

private:
  float Surface() const;
  // Dries the bodies that were held and are not in `still`.
  void Release(const std::vector<ObjectRef<Rigidbody>>& still);

  std::vector<ObjectRef<Rigidbody>> inside_;  // bodies in the water at the last step, once each
  std::vector<ObjectRef<Rigidbody>> held_;    // those this water carried at its last step
};
