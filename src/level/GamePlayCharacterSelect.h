// GamePlayCharacterSelect.h — shows the chosen character's model when the level is created,
// and names the rider the level's motorbikes carry.
#pragma once
#include <vector>

#include "level/LevelRecords.h"
#include "platform/runtime/Behaviour.h"
#include "platform/vehicles/MotorbikeCamera.h"
#include "platform/vehicles/RiderSource.h"

class GamePlayCharacterSelect : public Behaviour, public RiderSource {
public:
  std::vector<CharacterBody> character;   // by chosen character
  ObjectRef<MotorbikeCamera> bikeCamera;  // the motorbike camera of the level

  ObjectRef<Transform> Rider() const override;

  static void Describe(TypeBuilder<GamePlayCharacterSelect>& t) {
    t.Field<&GamePlayCharacterSelect::character>("character")
        .Field<&GamePlayCharacterSelect::bikeCamera>("bikeCamera");
  }

protected:
  void Awake() override;
};
