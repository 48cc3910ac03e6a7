// Fader2.h — the fade panel: a full-screen image that fades to opaque, holds, and fades
// back, in game time. One per scene, reached through Instance.
#pragma once
#include "platform/runtime/Behaviour.h"
#include "platform/ui/Image.h"

class Fader2 : public Behaviour {
public:
  static inline ObjectRef<Fader2> Instance;  // set when the component is created

  bool fadeComplete = false;  // false from FadeMe until the image starts to clear

  // One cycle: opaque over 2 s, hold `delay` seconds, clear over 2 s.
  void FadeMe(float delay);
  void FadeIn();
  void FadeOut();

  static void Describe(TypeBuilder<Fader2>& t) {
    t.Field<&Fader2::fadeComplete>("fadeComplete")
        .Method<&Fader2::FadeMe>("FadeMe")
        .Method<&Fader2::FadeIn>("FadeIn")
        .Method<&Fader2::FadeOut>("FadeOut");
  }

protected:
  void Awake() override;
  void Start() override;

private:
  static constexpr float kFadeSeconds = 2;
  ObjectRef<Image> FadeImg;  // the image on this object, taken at start
  float FadeDelay = 0;       // how long the image stays opaque
};
