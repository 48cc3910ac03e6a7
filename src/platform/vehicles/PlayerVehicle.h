// PlayerVehicle.h — what the game tells the platform's cameras about the player: the vehicle
// the level placed the chosen character in, and that character's index. The level folder
// supplies both; until it does they read as none.
#pragma once
#include <functional>

class Transform;

class PlayerVehicle {
public:
  using VehicleSource = std::function<Transform*()>;
  using CharacterSource = std::function<int()>;

  static void SetSources(VehicleSource vehicle, CharacterSource character) {
    vehicle_ = std::move(vehicle);
    character_ = std::move(character);
  }
  static Transform* Current() { return vehicle_ ? vehicle_() : nullptr; }  // nullptr: none
  static int Character() { return character_ ? character_() : 0; }

private:
  static inline VehicleSource vehicle_;
  static inline CharacterSource character_;
};
