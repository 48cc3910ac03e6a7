/*
 * FadeMe stores the hold time and starts FadeIn, whose completion schedules FadeOut. With a delay
 * of 1, clearing starts after about 3 s and ends after about 5.
 */
#include "presentation/Fader2.h"

#include "platform/system/Tween.h"

void Fader2::Awake() {
  Instance = this;
}

void Fader2::Start() {
  FadeImg = GetComponent<Image>();
}

void Fader2::FadeMe(float delay) {
  fadeComplete = false;
  FadeDelay = delay;
  FadeIn();
}

void Fader2::FadeIn() {
  // The callback holds a handle, not a bare this, and does nothing if the fader is gone when the
  // tween ends.
  ObjectRef<Fader2> self(this);
  Tween::Fade(*FadeImg, 1, kFadeSeconds, [self] {
    if (Fader2* f = self.get()) f->Invoke("FadeOut", f->FadeDelay);
  });
}

void Fader2::FadeOut() {
  fadeComplete = true;
  Tween::Fade(*FadeImg, 0, kFadeSeconds);
}
