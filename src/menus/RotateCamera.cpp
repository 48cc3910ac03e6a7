/*
 * Turns pointer movement into changes of a target's position, scale or rotation, and tweens the
 * camera between a near and a far position. Activating the touchpad resets the pointer baseline
 * and opens the drag; each FixedUpdate then measures the movement since the last step, hands it to
 * Drag and stores the new baseline. Self-rotation runs whether or not the touchpad is active.
 */
#include "menus/RotateCamera.h"

#include "platform/input/Input.h"
#include "platform/system/Tween.h"

namespace {
constexpr float kCameraMoveSeconds = 1;

Vector2 Pointer() {
  Vector3 p = Input::mousePosition();
  return {p.x, p.y};
}

const Vector3 kAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
}  // namespace

void RotateCamera::TouchpadActivate() {
  // Without this reset the first step would measure from where the previous drag ended, and the
  // target would jump.
  ResetMousePosition();
  istouchpadactive = true;
}

void RotateCamera::TouchpadDeactivate() {
  istouchpadactive = false;
}

void RotateCamera::ResetMousePosition() {
  currentMousePosition = lastMousePosition = Pointer();
  mouseDeltaPosition = {};
}

void RotateCamera::MoveNear() {
  Tween::MoveLocalZ(*Camera->transform(), float(CamNearPos), kCameraMoveSeconds);
}

void RotateCamera::MoveFar() {
  Tween::MoveLocalZ(*Camera->transform(), float(CamFarPos), kCameraMoveSeconds);
}

void RotateCamera::FixedUpdate() {
  if (selfRot) targetObject->transform()->Rotate(Vector3::up(), -speed, Space::World);
  if (!istouchpadactive) return;
  currentMousePosition = Pointer();
  mouseDeltaPosition = currentMousePosition - lastMousePosition;
  Drag(targetObject->transform());
  lastMousePosition = currentMousePosition;
}

// Each action applies the horizontal part of the movement, then the vertical part.
void RotateCamera::Drag(Transform* target) {
  // With speed 2 and a movement of (3, -1), dx is 6 and dy is -2; a direction switched off
  // contributes 0.
  const float dx = horizontal ? speed * mouseDeltaPosition.x : 0;
  const float dy = vertical ? speed * mouseDeltaPosition.y : 0;
  const bool moves[3] = {movementX, movementY, movementZ};
  const bool scales[3] = {scaleX || scaleUniform, scaleY || scaleUniform, scaleZ || scaleUniform};
  const bool rotates[3] = {rotateX, rotateY, rotateZ};
  const Space space = globalRotation ? Space::World : Space::Self;
  for (int i = 0; toMove && i < 3; ++i)
    if (moves[i]) {
      target->Translate(kAxes[i] * dx, Space::Self);
      target->Translate(kAxes[i] * dy, Space::Self);
    }
  // Scaling adds instead of multiplying: dx 6 and dy -2 raise each chosen component by 4.
  for (int i = 0; toScale && i < 3; ++i)
    if (scales[i]) target->setLocalScale(target->localScale() + kAxes[i] * (dx + dy));
  for (int i = 0; toRotate && i < 3; ++i)
    if (rotates[i]) {
      target->Rotate(kAxes[i], dx, space);
      target->Rotate(kAxes[i], dy, space);
    }
}
