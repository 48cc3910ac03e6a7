// RotateCamera.h — the showroom control: a drag over the touch area turns, moves or scales
// the podium, the podium turns slowly when idle, and two controls move the camera near or far.
#pragma once
#include "platform/runtime/Behaviour.h"

class RotateCamera : public Behaviour {
public:
  ObjectRef<GameObject> Camera;  // moved by MoveNear and MoveFar
  int CamNearPos = 0;            // local Z of the near view
  int CamFarPos = 0;             // local Z of the far view
  bool selfRot = false;          // idle turning about the world's vertical axis
  ObjectRef<GameObject> targetObject;
  bool horizontal = false;  // pointer movement along x drives the actions
  bool vertical = false;    // pointer movement along y drives the actions
  bool toMove = false;
  bool movementX = false, movementY = false, movementZ = false;
  bool toScale = false;
  bool scaleUniform = false;
  bool scaleX = false, scaleY = false, scaleZ = false;
  bool toRotate = false;
  bool rotateX = false, rotateY = false, rotateZ = false;
  bool globalRotation = false;  // about the world's axes rather than the target's own
  float speed = 0.1f;           // per pixel of pointer movement; degrees per step when idle

  void TouchpadActivate();
  void TouchpadDeactivate();
  void ResetMousePosition();
  void stopSelfRot() { selfRot = false; }
  void ContinueSelfRot() { selfRot = true; }
  void MoveNear();
  void MoveFar();

  static void Describe(TypeBuilder<RotateCamera>& t) {
    t.Field<&RotateCamera::Camera>("Camera")
        .Field<&RotateCamera::CamNearPos>("CamNearPos")
        .Field<&RotateCamera::CamFarPos>("CamFarPos")
        .Field<&RotateCamera::selfRot>("selfRot")
        .Field<&RotateCamera::targetObject>("targetObject")
        .Field<&RotateCamera::horizontal>("horizontal")
        .Field<&RotateCamera::vertical>("vertical")
        .Field<&RotateCamera::toMove>("toMove")
        .Field<&RotateCamera::movementX>("movementX")
        .Field<&RotateCamera::movementY>("movementY")
        .Field<&RotateCamera::movementZ>("movementZ")
        .Field<&RotateCamera::toScale>("toScale")
        .Field<&RotateCamera::scaleUniform>("scaleUniform")
        .Field<&RotateCamera::scaleX>("scaleX")
        .Field<&RotateCamera::scaleY>("scaleY")
        .Field<&RotateCamera::scaleZ>("scaleZ")
        .Field<&RotateCamera::toRotate>("toRotate")
        .Field<&RotateCamera::rotateX>("rotateX")
        .Field<&RotateCamera::rotateY>("rotateY")
        .Field<&RotateCamera::rotateZ>("rotateZ")
        .Field<&RotateCamera::globalRotation>("globalRotation")
        .Field<&RotateCamera::speed>("speed")
        .Property<&RotateCamera::dragging>("istouchpadactive")
        .Method<&RotateCamera::TouchpadActivate>("TouchpadActivate")
        .Method<&RotateCamera::TouchpadDeactivate>("TouchpadDeactivate")
        .Method<&RotateCamera::ResetMousePosition>("ResetMousePosition")
        .Method<&RotateCamera::stopSelfRot>("stopSelfRot")
        .Method<&RotateCamera::ContinueSelfRot>("ContinueSelfRot")
        .Method<&RotateCamera::MoveNear>("MoveNear")
        .Method<&RotateCamera::MoveFar>("MoveFar");
  }

protected:
  void Start() override { ResetMousePosition(); }
  void FixedUpdate() override;

private:
  bool dragging() const { return istouchpadactive; }
  void Drag(Transform* target);

  Vector2 currentMousePosition;
  Vector2 mouseDeltaPosition;
  Vector2 lastMousePosition;
  bool istouchpadactive = false;
};
