#include "platform/vehicles/SplineMover.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int kSamplesPerSegment = 8;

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

void SplineMover::Place() {
  if (points != sampled_ || loop != sampledLoop_) Sample();
  if (samples_.empty()) return;
  float total = lengths_.back();
  if (total <= 0) {
    transform()->setPosition(samples_[0]);
    return;
  }
  distance = loop ? std::fmod(std::max(distance, 0.0f), total) : std::clamp(distance, 0.0f, total);
  size_t i =
      size_t(std::upper_bound(lengths_.begin(), lengths_.end(), distance) - lengths_.begin());
  i = std::clamp<size_t>(i, 1, samples_.size() - 1);
  float span = lengths_[i] - lengths_[i - 1];
  float f = span > 0 ? (distance - lengths_[i - 1]) / span : 0;
  Vector3 here = samples_[i - 1] + (samples_[i] - samples_[i - 1]) * f;
  transform()->setPosition(here);
  Vector3 ahead = samples_[i] - samples_[i - 1];
  if (faceForward && ahead.magnitude() > 1e-5f)
    transform()->setRotation(Quaternion::LookRotation(ahead));
}
