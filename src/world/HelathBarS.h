// HelathBarS.h — an enemy car's health bar: rams by the player's vehicle wear it down; when
// it runs out the enemy stops, and the level completes (player on a motorbike) or the player
// carries on in a new vehicle (player in a car).
#pragma once
#include "platform/runtime/Behaviour.h"
#include "platform/ui/Image.h"

class HelathBarS : public Behaviour {
public:
  float Health = 10;               // full health; each ram takes 10
  ObjectRef<GameObject> BarObj;    // floats over the car, turned to the player
  ObjectRef<Image> FilledBar;      // remaining health ÷ Health
  ObjectRef<GameObject> ArrowObj;  // the pointer to this car, hidden at the knock-out
  bool ItsBike = false;            // the player rides a motorbike; set 1 s after start
  ObjectRef<GameObject> currentPlayer, currentPlayerCam, currentPlayerControls;
  ObjectRef<GameObject> newPlayer, newPlayerCam, newController;

  static void Describe(TypeBuilder<HelathBarS>& t) {
    t.Field<&HelathBarS::Health>("Health")
        .Field<&HelathBarS::BarObj>("BarObj")
        .Field<&HelathBarS::FilledBar>("FilledBar")
        .Field<&HelathBarS::ArrowObj>("ArrowObj")
        .Field<&HelathBarS::ItsBike>("ItsBike")
        .Field<&HelathBarS::currentPlayer>("currentPlayer")
        .Field<&HelathBarS::currentPlayerCam>("currentPlayerCam")
        .Field<&HelathBarS::currentPlayerControls>("currentPlayerControls")
        .Field<&HelathBarS::newPlayer>("newPlayer")
        .Field<&HelathBarS::newPlayerCam>("newPlayerCam")
        .Field<&HelathBarS::newController>("newController")
        .Routine<&HelathBarS::Setup>("Setup");
  }

protected:
  void Start() override { StartCoroutine("Setup"); }
  void Update() override;
  void OnTriggerEnter(Collider* other) override;

private:
  Routine Setup();
  bool PlayerRidesMotorbike() const;
  void KnockOutOnBike(Collider* other);
  void KnockOutInCar();
  void StopThisCar();

  ObjectRef<Transform> Target;  // the player's vehicle, found 1 s after start
  float curentHealth = 0;
};
