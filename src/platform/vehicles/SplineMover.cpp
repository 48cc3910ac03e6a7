#include "platform/vehicles/SplineMover.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Transform.h"

namespace {
constexpr int kSamplesPerSegment = 8;
// A driven body: how it looks ahead and holds to the curve.
constexpr float kLookAhead = 4;         // m
constexpr float kLookAheadTime = 0.6f;  // s of its speed further
constexpr float kSearchAhead = 25;      // m either way along the curve
constexpr float kHold = 4;              // 1/s
constexpr float kMaxClimb = 2;          // m/s
constexpr float kMaxTurn = 1.5f;        // rad/s
constexpr float kStill = 0.3f;          // m/s

Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}
}  // namespace

void SplineMover::ChangeSpeed(float newSpeed) {
  speed = std::max(newSpeed, 0.0f);
}

void SplineMover::Start() {
  Place();
}

void SplineMover::FixedUpdate() {
  if (points != sampled_ || loop != sampledLoop_) Sample();
  if (auto* body = GetComponent<Rigidbody>(); body && !body->isKinematic) {
    if (!samples_.empty()) Drive(*body);
    return;
  }
  if (speed <= 0) return;
  distance += speed * Time::deltaTime;
  Place();
}

void SplineMover::Sample() {
  sampled_ = points;
  sampledLoop_ = loop;
  samples_.clear();
  lengths_.clear();
  const int n = int(points.size());
  if (n == 0) return;
  auto at = [&](int i) {
    if (loop) return points[size_t((i % n + n) % n)];
    return points[size_t(std::clamp(i, 0, n - 1))];
  };
  const int segments = loop ? n : n - 1;
  samples_.push_back(points[0]);
  for (int s = 0; s < segments; ++s)
    for (int k = 1; k <= kSamplesPerSegment; ++k)
      samples_.push_back(
          CatmullRom(at(s - 1), at(s), at(s + 1), at(s + 2), float(k) / kSamplesPerSegment));
  lengths_.push_back(0);
  for (size_t i = 1; i < samples_.size(); ++i)
    lengths_.push_back(lengths_.back() + Vector3::Distance(samples_[i - 1], samples_[i]));
}

float SplineMover::Wrap(float along) const {
  float total = lengths_.back();
  if (total <= 0) return 0;
  return loop ? std::fmod(std::fmod(along, total) + total, total) : std::clamp(along, 0.0f, total);
}

Vector3 SplineMover::At(float along, Vector3* ahead) const {
  if (ahead) *ahead = Vector3{};
  if (samples_.size() < 2 || lengths_.back() <= 0) return samples_[0];
  along = Wrap(along);
  size_t i = size_t(std::upper_bound(lengths_.begin(), lengths_.end(), along) - lengths_.begin());
  i = std::clamp<size_t>(i, 1, samples_.size() - 1);
  float span = lengths_[i] - lengths_[i - 1];
  float f = span > 0 ? (along - lengths_[i - 1]) / span : 0;
  if (ahead) *ahead = samples_[i] - samples_[i - 1];
  return samples_[i - 1] + (samples_[i] - samples_[i - 1]) * f;
}

Vector3 SplineMover::PointAhead(float metres) const {
  if (samples_.empty()) return transform()->position();
  return At(distance + metres);
}

void SplineMover::Place() {
  if (points != sampled_ || loop != sampledLoop_) Sample();
  if (samples_.empty()) return;
  distance = Wrap(std::max(distance, 0.0f));
  Vector3 ahead;
  transform()->setPosition(At(distance, &ahead));
  if (faceForward && ahead.magnitude() > 1e-5f)
    transform()->setRotation(Quaternion::LookRotation(ahead));
}

float SplineMover::Progress(Vector3 position) const {
  const size_t n = samples_.size();
  if (n < 2) return distance;
  float best = distance, bestGap = -1;
  auto consider = [&](size_t i) {  // the segment from sample i − 1 to sample i
    Vector3 a = samples_[i - 1], ab = samples_[i] - a;
    float len2 = Vector3::Dot(ab, ab);
    float f = len2 > 1e-9f ? std::clamp(Vector3::Dot(position - a, ab) / len2, 0.0f, 1.0f) : 0;
    float d = Vector3::Distance(position, a + ab * f);
    if (bestGap < 0 || d < bestGap) {
      bestGap = d;
      best = lengths_[i - 1] + (lengths_[i] - lengths_[i - 1]) * f;
    }
  };
  // Only the stretch near where the body was, walking each way from there: a route may pass
  // close to itself elsewhere. The stretch is measured from that place, not from the ends of
  // its piece, so a long piece never hides the next one from a body about to pass into it.
  size_t start =
      size_t(std::upper_bound(lengths_.begin(), lengths_.end(), distance) - lengths_.begin());
  start = std::clamp<size_t>(start, 1, n - 1);
  const float into = distance - lengths_[start - 1];  // of the piece it was on
  float walked = -into;
  for (size_t i = start, k = 0; k < n - 1 && walked <= kSearchAhead; ++k) {
    consider(i);
    walked += lengths_[i] - lengths_[i - 1];
    if (++i == n) {
      if (!loop) break;
      i = 1;
    }
  }
  walked = into;
  for (size_t i = start, k = 0; k < n - 1 && walked <= kSearchAhead; ++k) {
    if (--i == 0) {
      if (!loop) break;
      i = n - 1;
    }
    consider(i);
    walked += lengths_[i] - lengths_[i - 1];
  }
  return Wrap(best);
}

// Pure pursuit of a point ahead on the curve, with the pull of tyres: the body speeds up,
// slows and turns by at most `grip`, holds the curve's height, and stays level.
void SplineMover::Drive(Rigidbody& body) {
  const float dt = Time::deltaTime;
  if (dt <= 0) return;
  Transform* t = body.transform();
  Vector3 here = t->position();
  distance = Progress(here);
  float lookAhead = kLookAhead + std::max(speed, 0.0f) * kLookAheadTime;
  Vector3 target = At(distance + lookAhead);
  Vector3 to{target.x - here.x, 0, target.z - here.z};
  Vector3 v = body.velocity();
  Vector3 wanted = speed > 0 ? to.normalized() * speed : Vector3{};
  Vector3 change = wanted - Vector3{v.x, 0, v.z};
  if (change.magnitude() > grip * dt) change = change.normalized() * (grip * dt);
  float climb = std::clamp((At(distance).y - here.y) * kHold, -kMaxClimb, kMaxClimb) - v.y;
  change.y = std::clamp(climb, -grip * dt, grip * dt);
  Vector3 force = change * (body.mass / dt);
  if (body.useGravity) force -= PhysicsWorld::kGravity * body.mass;
  body.AddForce(force);

  // Face the way it drives; lean back to level.
  Vector3 heading = speed > 0 ? to : Vector3{v.x, 0, v.z};
  Vector3 forward = t->forward();
  float yaw = 0;
  if (heading.magnitude() > kStill)
    yaw = std::atan2(forward.z * heading.x - forward.x * heading.z,
                     forward.x * heading.x + forward.z * heading.z);
  Vector3 w = body.angularVelocity();
  float turn = std::clamp(yaw * kHold, -kMaxTurn, kMaxTurn);
  Vector3 tilt = Vector3::Cross(t->up(), Vector3::up());
  body.AddAngularAcceleration(Vector3{0, (turn - w.y) * kHold, 0} + tilt * (kHold * kHold) -
                              Vector3{w.x, 0, w.z} * (2 * kHold));
}
