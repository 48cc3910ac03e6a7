// PoliceCaught.h — the police motorbike's capture volume: a motorbike thief is caught at the
// first touch; a car or bus thief once the capture bar has filled while it stays inside.
// A capture stops both vehicles and fades the screen; a motorbike or car thief is then shown
// busted, a bus capture ends the level.
#pragma once
#include "platform/runtime/Behaviour.h"
#include "platform/ui/Image.h"

class PoliceCaught : public Behaviour {
public:
  int id = 0;                       // the busted cut-scene's variant
  ObjectRef<Image> ProgressFiller;  // the capture bar; its fill is the capture progress

  // The end of a pursuit: the level controller's level-complete sequence.
  void GameComplete();

  static void Describe(TypeBuilder<PoliceCaught>& t) {
    t.Field<&PoliceCaught::id>("id")
        .Field<&PoliceCaught::ProgressFiller>("ProgressFiller")
        .Field<&PoliceCaught::CarCaught>("CarCaught")
        .Method<&PoliceCaught::caught>("caught")
        .Method<&PoliceCaught::GameComplete>("GameComplete");
  }

  static constexpr float kCaptureSeconds = 2;  // from a capture to what follows it

protected:
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerStay(Collider* other) override;
  void OnTriggerExit(Collider* other) override;

private:
  void caught();
  void StopThePolice();
  // One physics step with a car or bus thief inside; true when that step captures it.
  bool Fill(Collider* other);

  bool CarCaught = false;  // a car or bus was caught: no further one can be
};
