// LevelMechanism.h — the opening of a police-pursuit level: the robbery cut-scene with its
// typed message, then, under a fade, the thief on its way and the police motorbike placed,
// shown, followed by its camera and the minimap, its siren wailing. The character's own
// vehicle is put away for the whole pursuit.
#pragma once
#include <string>

#include "platform/media/Material.h"
#include "platform/media/Texture.h"
#include "platform/runtime/Asset.h"
#include "platform/runtime/Behaviour.h"
#include "world/LookAtTarget.h"

class LevelMechanism : public Behaviour {
public:
  bool IsCarTheif = false;               // the thief drives a car; else it rides a path
  ObjectRef<GameObject> PoliceBike;      // the player's police motorbike
  ObjectRef<LookAtTarget> ThiefPointer;  // on the police motorbike, turned towards the thief
  ObjectRef<GameObject> PoliceCam;       // the chase camera, with its motorbike camera
  ObjectRef<GameObject> TheifVehicle;    // the thief's vehicle
  ObjectRef<GameObject> RobberyScene;    // the opening cut-scene
  ObjectRef<GameObject> RuntimeInst;     // a text with the typewriter
  std::string message;                   // typed at the opening
  float TheifSpeed = 0;                  // the thief motorbike's speed on its path
  ObjectRef<GameObject> pauseBtn, coinsBar;
  ObjectRef<GameObject> BikeControls;  // on-screen motorbike controls
  AssetRef<Material> TheifBodyMat, TheifBikeMat;
  AssetRef<Texture> TheifBodyTexture, TheifBikeTexture;

  static void Describe(TypeBuilder<LevelMechanism>& t) {
    t.Field<&LevelMechanism::IsCarTheif>("IsCarTheif")
        .Field<&LevelMechanism::PoliceBike>("PoliceBike")
        .Field<&LevelMechanism::ThiefPointer>("ThiefPointer")
        .Field<&LevelMechanism::PoliceCam>("PoliceCam")
        .Field<&LevelMechanism::TheifVehicle>("TheifVehicle")
        .Field<&LevelMechanism::RobberyScene>("RobberyScene")
        .Field<&LevelMechanism::RuntimeInst>("RuntimeInst")
        .Field<&LevelMechanism::message>("message")
        .Field<&LevelMechanism::TheifSpeed>("TheifSpeed")
        .Field<&LevelMechanism::pauseBtn>("pauseBtn")
        .Field<&LevelMechanism::coinsBar>("coinsBar")
        .Field<&LevelMechanism::BikeControls>("BikeControls")
        .Field<&LevelMechanism::TheifBodyMat>("TheifBodyMat")
        .Field<&LevelMechanism::TheifBikeMat>("TheifBikeMat")
        .Field<&LevelMechanism::TheifBodyTexture>("TheifBodyTexture")
        .Field<&LevelMechanism::TheifBikeTexture>("TheifBikeTexture")
        .Routine<&LevelMechanism::startChasing>("startChasing");
  }

protected:
  void Start() override;

private:
  Routine startChasing();
};
