#include "platform/render/Camera.h"

#include <limits>
#include <sstream>

namespace {
constexpr float kNoLimit = std::numeric_limits<float>::infinity();

float Checked(float v, float below, const char* what) {
  if (!(v > 0 && v < below)) {
    std::ostringstream message;
    message << "expected " << what << ", got " << v;
    throw FieldError("", message.str());
  }
  return v;
}
}  // namespace

void Camera::setFieldOfView(float degrees) {
  fieldOfView_ = Checked(degrees, 180, "degrees above 0 and below 180");
}

void Camera::setNearClipPlane(float metres) {
  near_ = Checked(metres, kNoLimit, "a distance above 0");
}

void Camera::setFarClipPlane(float metres) {
  far_ = Checked(metres, kNoLimit, "a distance above 0");
}
