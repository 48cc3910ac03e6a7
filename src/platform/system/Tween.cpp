#include "platform/system/Tween.h"

#include <tweeny/easing.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Image.h"

namespace {
struct Running {
  uint64_t id;
  ObjectRef<Object> target;  // the tween ends quietly when its target is destroyed
  std::function<void(float eased)> apply;
  std::function<void()> onComplete;
  float duration;
  float elapsed = 0;
  Ease ease;
};

// The tween phase: advances every running tween by the scaled frame time.
class TweenSystem : public FrameSystem {
public:
  static TweenSystem& Get() {
    static TweenSystem* system = [] {
      auto* s = new TweenSystem;
      Runtime::Get().AddSystem(s);
      return s;
    }();
    return *system;
  }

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

  void Tween(float dt) override {
    // Completions may start new tweens; those begin with the next frame.
    size_t n = running_.size();
    for (size_t i = 0; i < n; ++i) {
      if (running_[i].id == 0) continue;
      if (!running_[i].target) {
        running_[i].id = 0;
        continue;
      }
      running_[i].elapsed += dt;
      float t =
          running_[i].duration > 0 ? std::min(1.0f, running_[i].elapsed / running_[i].duration) : 1;
      running_[i].apply(Tween::Evaluate(running_[i].ease, t));
      if (t < 1) continue;
      running_[i].id = 0;
      if (auto done = std::move(running_[i].onComplete)) {
        try {
          done();
        } catch (const std::exception& e) {
          Debug::LogError(std::string("a tween's completion failed: ") + e.what());
        }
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

TweenHandle Tween::Fade(Image& image, float to, float duration, std::function<void()> onComplete,
                        Ease ease) {
  ObjectRef<Image> ref(&image);
  float from = image.color.a;
  return {TweenSystem::Get().Add({.id = 0,
                                  .target = &image,
                                  .apply =
                                      [ref, from, to](float e) {
                                        if (Image* i = ref.get())
                                          i->color.a = from + (to - from) * e;
                                      },
                                  .onComplete = std::move(onComplete),
                                  .duration = duration,
                                  .ease = ease})};
}

TweenHandle Tween::MoveLocalZ(Transform& transform, float to, float duration,
                              std::function<void()> onComplete, Ease ease) {
  ObjectRef<Transform> ref(&transform);
  float from = transform.localPosition.z;
  return {TweenSystem::Get().Add({.id = 0,
                                  .target = &transform,
                                  .apply =
                                      [ref, from, to](float e) {
                                        if (Transform* t = ref.get())
                                          t->localPosition.z = from + (to - from) * e;
                                      },
                                  .onComplete = std::move(onComplete),
                                  .duration = duration,
                                  .ease = ease})};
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
