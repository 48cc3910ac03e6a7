/*
 * Runs an enemy car's health from the first ram to the knock-out. Setup fills the bar and, a
 * second later, finds the player's vehicle and works out whether it is a motorbike. OnTriggerEnter
 * takes the damage and at zero picks one of two knock-outs by ItsBike. Both share StopThisCar and
 * test each component they look up, so a missing one skips only its own step.
 */
#include "world/HelathBarS.h"

#include "level/GameController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicles/CarAiDriver.h"
#include "platform/vehicles/CarPhysicsController.h"
#include "platform/vehicles/MotorbikeController.h"
#include "progress/GameManager.h"
#include "world/SceneLookup.h"

Routine HelathBarS::Setup() {
  FilledBar->setFillAmount(1);
  curentHealth = Health;
  // Until this wait ends ItsBike keeps its initial value, and Update has no target to turn the bar
  // to.
  co_await WaitForSeconds(1);
  if (GameObject* vehicle = GameObject::FindWithTag("vehicle")) Target = vehicle->transform();
  ItsBike = PlayerRidesMotorbike();
}

// The chosen character rides a motorbike exactly when its vehicle carries the motorbike
// controller.
bool HelathBarS::PlayerRidesMotorbike() const {
  GameController* level = GameController::Instance.get();
  int chosen = GameManager::Instance().CurrentPlayer;
  // The tests run left to right, so the table is indexed only with a controller present and a
  // number in range: with 3 entries, 0 to 2.
  if (!level || chosen < 0 || chosen >= int(level->vehicalclass.size()) ||
      !level->vehicalclass[size_t(chosen)].VehicalObj) {
    Debug::LogError(Label() + ": no vehicle for character " + std::to_string(chosen) +
                    "; ItsBike stays " + (ItsBike ? "true" : "false"));
    return ItsBike;
  }
  GameObject* vehicle = level->vehicalclass[size_t(chosen)].VehicalObj.get();
  return vehicle->GetComponentInChildren<MotorbikeController>(true) != nullptr;
}

void HelathBarS::Update() {
  if (Transform* target = Target.get()) BarObj->transform()->LookAt(target);
}

void HelathBarS::OnTriggerEnter(Collider* other) {
  if (!other->CompareTag("vehicle")) return;
  curentHealth -= 10;
  // With Health 10 one ram empties the bar; with Health 30 the first leaves 20, a fill of about
  // 0.67.
  FilledBar->setFillAmount(curentHealth / Health);
  if (curentHealth > 0) return;
  if (ItsBike) {
    KnockOutOnBike(other);
  } else {
    KnockOutInCar();
  }
  ArrowObj->SetActive(false);
}

void HelathBarS::KnockOutOnBike(Collider* other) {
  Debug::Log("ITS Bike!.........");
  if (Rigidbody* body = other->attachedRigidbody()) {
    // A kinematic body no longer answers to forces, which halts the player's motorbike.
    body->isKinematic = true;
  } else {
    Debug::LogError(Label() + ": the vehicle " + other->gameObject()->Path() +
                    " has no Rigidbody to stop");
  }
  if (auto* driver = Expect<CarAiDriver>(this, gameObject())) driver->maxSpeed = 0;
  BarObj->SetActive(false);
  GameController::Instance->StartCoroutine("LevelCompleteTimeDelay");
  StopThisCar();
  if (auto* bike = Expect<MotorbikeController>(this, other->gameObject())) {
    bike->backwardSpeedLimit = 0;
    bike->forwardSpeedLimit = 0;
    bike->drivePower = 0;
  }
}

void HelathBarS::KnockOutInCar() {
  Debug::Log("ITS Car!.........");
  auto* driver = Expect<CarAiDriver>(this, gameObject());
  if (driver) driver->maxSpeed = 0;
  BarObj->SetActive(false);
  // The old player, camera and controls go off before the new set comes on, so the two sets do not
  // overlap.
  currentPlayer->SetActive(false);
  currentPlayerCam->SetActive(false);
  currentPlayerControls->SetActive(false);
  newPlayer->SetActive(true);
  newPlayerCam->SetActive(true);
  newController->SetActive(true);
  if (auto* car = Expect<CarPhysicsController>(this, gameObject())) car->currentSpeed = 0;
  if (driver) driver->maxSpeed = 0;
  if (auto* body = Expect<Rigidbody>(this, gameObject())) body->drag = 2;
  StopThisCar();
}

void HelathBarS::StopThisCar() {
  if (auto* car = Expect<CarPhysicsController>(this, gameObject())) {
    car->currentSpeed = 0;
    car->maxSpeed = 0;
    car->aiControl = false;
  }
}
