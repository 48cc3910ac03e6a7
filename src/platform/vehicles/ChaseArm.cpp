/*
 * Casts a ray from above the vehicle to shorten the camera's arm, and turns the body's hardest
 * knock into a fading wobble.
 */
#include "platform/vehicles/ChaseArm.h"

#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Transform.h"
#include "platform/vehicles/Impacts.h"

namespace {
constexpr float kShakePerSpeed = 0.03f;  // m of shake per m/s of the knock
constexpr float kMaxShake = 0.5f;        // m
constexpr float kShakeFade = 6;          // 1/s
constexpr float kMinKnock = 2;           // m/s
}  // namespace

Vector3 ChaseArm::Clear(Transform* vehicle, Vector3 wanted) {
  Vector3 pivot = vehicle->position() + Vector3::up() * kPivotHeight;
  Vector3 arm = wanted - pivot;
  float length = arm.magnitude();
  if (length < 1e-3f) return wanted;
  // The ray runs past the wanted point by the clearance, so a wall just behind the camera also
  // pulls it in.
  auto hit = PhysicsWorld::Get().Raycast(pivot, arm, length + kClearance, vehicle->gameObject());
  if (!hit) return wanted;
  // With a 6 m arm and a hit at 4 m, the camera stands 3.7 m out.
  return pivot + arm * (std::max(hit->distance - kClearance, 0.0f) / length);
}

Vector3 ChaseArm::Shake(Transform* vehicle, float dt) {
  if (auto* body = vehicle->gameObject()->GetComponent<Rigidbody>()) {
    float knock = Impacts::Hardest(*body);
    // Knocks don't add up, the stronger wins: 10 m/s gives 0.3 m.
    if (knock >= kMinKnock)
      strength_ = std::max(strength_, std::min(knock * kShakePerSpeed, kMaxShake));
  }
  if (strength_ < 1e-3f) return {};
  strength_ *= std::exp(-kShakeFade * dt);
  phase_ += dt;
  return {strength_ * std::sin(phase_ * 41), strength_ * std::sin(phase_ * 53 + 1), 0};
}
