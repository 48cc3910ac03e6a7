/*
 * Two kinds of capture run from the trigger callbacks and end alike. A motorbike thief is caught
 * on entry; a car or bus thief only brings up the bar there, and OnTriggerStay then calls Fill
 * until it returns true once. Both ways pass through StopThePolice, and Invoke runs the follow-up
 * by name kCaptureSeconds later, so those names must match the ones Describe lists.
 */
#include "world/PoliceCaught.h"

#include "level/GameController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicles/AiCarDriver.h"
#include "platform/vehicles/EngineSound.h"
#include "platform/vehicles/MotorbikeController.h"
#include "platform/vehicles/SplineMover.h"
#include "presentation/Fader2.h"
#include "world/BustedSceneController.h"
#include "world/SceneLookup.h"

// A capture wins the chase, though the level ends only after the cut-scene.
void PoliceCaught::StopThePolice() {
  if (GameController* level = GameController::Instance.get()) level->GoalReached();
  // Expect climbs from this object through its parents, so the body and controller may sit on the
  // vehicle's root; a missing one is logged and the next step still runs.
  if (auto* body = Expect<Rigidbody>(this, gameObject())) body->freezeAll = true;
  if (auto* bike = Expect<MotorbikeController>(this, gameObject())) bike->activeControl = false;
  if (auto* engine = GetComponent<EngineSound>()) engine->siren = false;
}

void PoliceCaught::OnTriggerEnter(Collider* other) {
  if (other->CompareTag("BikeTheif")) {
    StopThePolice();
    Fader2::Instance->FadeMe(2);
    if (auto* path = Expect<SplineMover>(this, other->gameObject())) path->ChangeSpeed(0);
    Invoke("caught", kCaptureSeconds);
  }
  if (other->CompareTag("CarTheif")) ProgressFiller->gameObject()->SetActive(true);
  if (other->CompareTag("BusTheif")) ProgressFiller->gameObject()->SetActive(true);
}

bool PoliceCaught::Fill(Collider* other) {
  // From empty the bar needs about 100 steps of 0.01; the capture comes on a later step, the first
  // that finds it full.
  if (ProgressFiller->fillAmount() < 1) {
    ProgressFiller->setFillAmount(ProgressFiller->fillAmount() + 0.01f);
    return false;
  }
  // The bar stays full after a capture, so without this flag the next step or thief would set off
  // a second one.
  if (CarCaught) return false;
  CarCaught = true;
  // Without its tag the caught thief no longer matches in OnTriggerStay or OnTriggerExit.
  other->gameObject()->setTag("Untagged");
  ProgressFiller->gameObject()->SetActive(false);
  StopThePolice();
  if (Rigidbody* body = other->attachedRigidbody()) {
    body->freezeAll = true;
  } else {
    Debug::LogError(Label() + ": the thief " + other->gameObject()->Path() + " has no Rigidbody");
  }
  if (auto* driver = Expect<AiCarDriver>(this, other->gameObject())) driver->isActive = false;
  Fader2::Instance->FadeMe(2);
  return true;
}

void PoliceCaught::OnTriggerStay(Collider* other) {
  // The tag is read before each test: a capture re-tags the thief.
  if (other->CompareTag("CarTheif") && Fill(other)) Invoke("caught", kCaptureSeconds);
  if (other->CompareTag("BusTheif") && Fill(other)) Invoke("GameComplete", kCaptureSeconds);
}

void PoliceCaught::OnTriggerExit(Collider* other) {
  if (other->CompareTag("CarTheif")) {
    ProgressFiller->gameObject()->SetActive(false);
    // A car thief that gets out loses its progress and starts from an empty bar when it returns.
    ProgressFiller->setFillAmount(0);
  }
  if (other->CompareTag("BusTheif")) ProgressFiller->gameObject()->SetActive(false);
}

void PoliceCaught::caught() {
  BustedSceneController::Instance->Busted(id);
}

void PoliceCaught::GameComplete() {
  GameController::Instance->TaskComplete();
}
