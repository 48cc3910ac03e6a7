// CameraAbleScript.h — the cameras of a description cut-scene, switched by the actor.
#pragma once
#include "platform/runtime/Behaviour.h"

class CameraAbleScript : public Behaviour {
public:
  ObjectRef<GameObject> Cam1;       // first cut-scene camera
  ObjectRef<GameObject> Cam2;       // second cut-scene camera
  ObjectRef<GameObject> CenterObj;  // close-up camera of the hold-up

  static void Describe(TypeBuilder<CameraAbleScript>& t) {
    t.Field<&CameraAbleScript::Cam1>("Cam1")
        .Field<&CameraAbleScript::Cam2>("Cam2")
        .Field<&CameraAbleScript::CenterObj>("CenterObj");
  }
};
