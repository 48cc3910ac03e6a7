// BikeSwitch.h — chooses which of the scene's motorbikes the player controls and points the
// motorbike camera at it.
#pragma once
#include <vector>

#include "platform/runtime/Behaviour.h"

class BikeSwitch : public Behaviour {
public:
  std::vector<ObjectRef<Transform>> Bikes;  // each carries a MotorbikeController
  ObjectRef<Transform> MyCamera;            // carries the MotorbikeCamera

  // Bike `current` gets control and the camera; every other bike loses control.
  void CurrentBikeActive(int current);

  static void Describe(TypeBuilder<BikeSwitch>& t) {
    t.Field<&BikeSwitch::Bikes>("Bikes")
        .Field<&BikeSwitch::MyCamera>("MyCamera")
        .Method<&BikeSwitch::CurrentBikeActive>("CurrentBikeActive");
  }

protected:
  void Start() override;
};
