/*
 * One endless coroutine slides the texture offset, pauses and starts over.
 */
#include "presentation/UIAnimation.h"

void UIAnimation::Start() {
  ButtonDisableCheck = true;
  StartCoroutine(Sweep());
}

Routine UIAnimation::Sweep() {
  while (true) {
    offsetPlus = 0.7f;
    // The button is read once per sweep, so a change midway shows at the next one.
    if (button) {
      ButtonDisableCheck = button->interactable;
      EffectImage->SetActive(button->interactable);
    }
    // From 0.7 to -0.7 in steps of 0.1 every 0.05 s, a sweep lasts roughly 0.7 s.
    while (offsetPlus >= offsetMinus) {
      co_await WaitForSeconds(0.05);
      offsetPlus -= 0.1f;
      if (ButtonDisableCheck) material->SetTextureOffset(Material::kMainTex, {offsetPlus, 0});
    }
    co_await WaitForSeconds(DelayTime);
  }
}
