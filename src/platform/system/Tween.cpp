#include "platform/system/Tween.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Image.h"

namespace {
constexpr double kTimeEpsilon = 1e-6;  // frame sums drift: 120 x 1/60 < 2 in floating point

struct Running {
  uint64_t id;
  ObjectRef<Object> target;  // the tween ends quietly when its target is destroyed
  std::function<void(float eased)> apply;
  std::function<void()> onComplete;
  float duration;
  double start;  // game time the tween began
  Ease ease;
};

// The tween phase: advances every running tween by the scaled frame time.
class TweenSystem : public FrameSystem {
public:
  static TweenSystem& Get() { return Runtime::Get().Part<TweenSystem>(); }

  uint64_t Add(Running r) {
    r.id = ++lastId_;
    running_.push_back(std::move(r));
    return lastId_;
  }

  void Kill(uint64_t id) {
    for (auto& r : running_)
      if (r.id == id) r.id = 0;
  }

  bool IsRunning(uint64_t id) const {
    return id && std::any_of(running_.begin(), running_.end(),
                             [id](const Running& r) { return r.id == id; });
  }

  int count() const {
    return int(std::count_if(running_.begin(), running_.end(),
                             [](const Running& r) { return r.id != 0; }));
  }

  // Progress is measured on the game clock, like every wait, so a 2 s tween started at T
  // completes on the frame whose time reaches T + 2.
  void Tween(float) override {
    // Completions may start new tweens; those begin with the next frame.
    const double now = Time::time + kTimeEpsilon;
    size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
      Running& r = running_[i];
      if (r.id == 0) continue;
      if (!r.target) {
        r.id = 0;
        continue;
      }
      float t = r.duration > 0 ? float(std::min(1.0, (now - r.start) / r.duration)) : 1.0f;
      r.apply(Tween::Evaluate(r.ease, t));
      if (t < 1) continue;
      r.id = 0;
      auto done = std::move(r.onComplete);
      if (!done) continue;
      try {
        done();
      } catch (const std::exception& e) {
        Debug::LogError(std::string("a tween's completion failed: ") + e.what());
      }
    }
    std::erase_if(running_, [](const Running& r) { return r.id == 0; });
  }

  void Clear() override { running_.clear(); }

private:
  std::vector<Running> running_;
  uint64_t lastId_ = 0;
};
}  // namespace

float Tween::Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return tweeny::easing::linear.run(t, 0.0f, 1.0f);
    case Ease::InOutQuad:
      return tweeny::easing::quadraticInOut.run(t, 0.0f, 1.0f);
    case Ease::OutQuad:
      break;
  }
  return tweeny::easing::quadraticOut.run(t, 0.0f, 1.0f);
}

namespace {
// Tweens one float of a target from its current value; `get` and `set` name which one.
template <class T, class Get, class Set>
TweenHandle TweenFloat(T& target, Get get, Set set, float to, float duration,
                       std::function<void()> onComplete, Ease ease) {
  ObjectRef<T> ref(&target);
  float from = get(target);
  return {TweenSystem::Get().Add({.id = 0,
                                  .target = &target,
                                  .apply =
                                      [ref, set, from, to](float e) {
                                        if (T* t = ref.get()) set(*t, from + (to - from) * e);
                                      },
                                  .onComplete = std::move(onComplete),
                                  .duration = duration,
                                  .start = Time::time,
                                  .ease = ease})};
}
}  // namespace

TweenHandle Tween::Fade(Image& image, float to, float duration, std::function<void()> onComplete,
                        Ease ease) {
  return TweenFloat(
      image, [](Image& i) { return i.color.a; }, [](Image& i, float a) { i.color.a = a; }, to,
      duration, std::move(onComplete), ease);
}

TweenHandle Tween::MoveLocalZ(Transform& transform, float to, float duration,
                              std::function<void()> onComplete, Ease ease) {
  return TweenFloat(
      transform, [](Transform& t) { return t.localPosition().z; },
      [](Transform& t, float z) {
        Vector3 p = t.localPosition();
        p.z = z;
        t.setLocalPosition(p);
      },
      to, duration, std::move(onComplete), ease);
}

void Tween::Kill(TweenHandle handle) {
  TweenSystem::Get().Kill(handle.id);
}

bool Tween::IsRunning(TweenHandle handle) {
  return TweenSystem::Get().IsRunning(handle.id);
}

int Tween::runningCount() {
  return TweenSystem::Get().count();
}
