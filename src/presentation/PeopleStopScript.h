// PeopleStopScript.h — on the description cut-scene's moving actor: switches cameras at the
// points it drives through and, at the hold-up point, raises the hands, waits and leaves
// for the level.
#pragma once
#include "platform/runtime/Behaviour.h"
#include "platform/ui/Animator.h"
#include "presentation/CameraAbleScript.h"

class PeopleStopScript : public Behaviour {
public:
  ObjectRef<CameraAbleScript> camerascript;  // the cut-scene's cameras
  ObjectRef<Animator> Anim;                  // owns the bool "HandUpLoop"
  ObjectRef<GameObject> FadeOutPanel;        // shown before the scene change
  ObjectRef<GameObject> Gun1, Gun2;          // optional: Gun1 hidden, Gun2 shown at the hold-up

  // Leaves for the level at once, under the fade.
  void SkipButton();

  static void Describe(TypeBuilder<PeopleStopScript>& t) {
    t.Field<&PeopleStopScript::camerascript>("camerascript")
        .Field<&PeopleStopScript::Anim>("Anim")
        .Field<&PeopleStopScript::FadeOutPanel>("FadeOutPanel")
        .Field<&PeopleStopScript::Gun1>("Gun1")
        .Field<&PeopleStopScript::Gun2>("Gun2")
        .Method<&PeopleStopScript::SkipButton>("SkipButton")
        .Routine<&PeopleStopScript::TimeDelay>("TimeDelay")
        .Routine<&PeopleStopScript::NextSceneTimeDelay>("NextSceneTimeDelay");
  }

protected:
  void Start() override;
  void OnTriggerEnter(Collider* other) override;

private:
  Routine TimeDelay();
  Routine NextSceneTimeDelay();
};
