// Tween.h — values that change smoothly over game time: a UI image's opacity, an object's
// local Z. Tweens advance in the runtime's tween phase (after LateUpdate), stand still at
// time scale 0, and ease out quadratically unless told otherwise. Several tweens on one
// target run side by side; the last one to write a frame wins that frame.
#pragma once
#include <cstdint>
#include <functional>

class Image;
class Transform;

enum class Ease { OutQuad, Linear, InOutQuad };

struct TweenHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Tween {
public:
  // Fades the image's colour alpha from its current value to `to`; `onComplete` runs in the
  // tween phase of the frame it arrives.
  static TweenHandle Fade(Image& image, float to, float duration,
                          std::function<void()> onComplete = {}, Ease ease = Ease::OutQuad);
  // Moves the transform's local Z from its current value to `to`.
  static TweenHandle MoveLocalZ(Transform& transform, float to, float duration,
                                std::function<void()> onComplete = {}, Ease ease = Ease::OutQuad);
  // Stops a tween where it is, without its completion.
  static void Kill(TweenHandle handle);
  static bool IsRunning(TweenHandle handle);
  static int runningCount();

  // The eased fraction 0..1 of a tween `t` (0..1) of its way.
  static float Evaluate(Ease ease, float t);
};
