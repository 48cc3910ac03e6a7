// Camera.h — where the world is seen from: the object's position, looking along its forward
// axis. The window shows the active camera of the loaded scenes with the greatest depth; of
// equal ones, the first.
#pragma once
#include "platform/runtime/Component.h"

class Camera : public Component {
public:
  Color backgroundColor{0.45f, 0.62f, 0.82f, 1};  // the sky behind everything
  float depth = 0;  // of several active cameras the deepest shows: a cut-scene over a chase

  float fieldOfView() const { return fieldOfView_; }
  void setFieldOfView(float degrees);  // vertical; above 0 and below 180
  float nearClipPlane() const { return near_; }
  void setNearClipPlane(float metres);  // above 0
  float farClipPlane() const { return far_; }
  void setFarClipPlane(float metres);  // above 0; the view is empty unless beyond the near one

  // The camera the window shows: of the active ones, the deepest; nullptr when none is.
  static Camera* Showing();
  // Where a world point shows on a screen of that size: x and y from its bottom left, z the
  // distance ahead of the camera. A point beside or behind it (z of 0 or less) is off screen
  // on the side it lies to: x and y are then as if it were as far ahead as it is behind.
  Vector3 WorldToScreenPoint(Vector3 world, Vector2 screen) const;

  static void Describe(TypeBuilder<Camera>& t) {
    t.Property<&Camera::fieldOfView, &Camera::setFieldOfView>("fieldOfView")
        .Property<&Camera::nearClipPlane, &Camera::setNearClipPlane>("nearClipPlane")
        .Property<&Camera::farClipPlane, &Camera::setFarClipPlane>("farClipPlane")
        .Field<&Camera::backgroundColor>("backgroundColor")
        .Field<&Camera::depth>("depth");
  }

private:
  float fieldOfView_ = 60;
  float near_ = 0.3f;
  float far_ = 1000;
};
