/*
 * Picks the camera to show, guards the lens settings and projects world points onto a screen. The
 * setters refuse values out of range before storing them, so the projection can divide by the
 * tangent of half the field of view without meeting zero.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Transform.h"

namespace {
constexpr float kNoLimit = std::numeric_limits<float>::infinity();

// The test is a negated "in range", so NaN, which fails both comparisons, throws too. With an
// infinite limit, infinity itself is still refused.
float Checked(float v, float below, const char* what) {
  if (!(v > 0 && v < below)) {
    std::ostringstream message;
    message << "expected " << what << ", got " << v;
    throw FieldError("", message.str());
  }
  return v;
}

}  // namespace

// In scene order, as the window walks the scene: a later camera shows only when it is deeper.
Camera* Camera::Showing() {
  Camera* found = nullptr;
  for (Camera* c : GameObject::FindObjectsOfType<Camera>())
    if (c->enabled() && (!found || c->depth > found->depth)) found = c;
  return found;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world, Vector2 screen) const {
  Vector3 local = Quaternion::Inverse(transform()->rotation()) * (world - transform()->position());
  float ahead = std::max(std::abs(local.z), 1e-3f);
  // The distance in pixels at which the view fits the screen's height: 1080 pixels at 60 degrees
  // give 540 / tan 30, about 935. Width plays no part, so a wider screen shows more at the sides.
  float focal = screen.y / 2 / std::tan(fieldOfView_ * Mathf::Deg2Rad / 2);
  return {screen.x / 2 + local.x / ahead * focal, screen.y / 2 + local.y / ahead * focal, local.z};
}

void Camera::setFieldOfView(float degrees) {
  fieldOfView_ = Checked(degrees, 180, "degrees above 0 and below 180");
}

void Camera::setNearClipPlane(float metres) {
  near_ = Checked(metres, kNoLimit, "a distance above 0");
}

void Camera::setFarClipPlane(float metres) {
  far_ = Checked(metres, kNoLimit, "a distance above 0");
}
