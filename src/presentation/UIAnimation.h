// UIAnimation.h — a light sweep over a UI element: every few seconds a shine texture slides
// across it, and the shine shows only while its button can be pressed.
#pragma once
#include "platform/media/Material.h"
#include "platform/runtime/Asset.h"
#include "platform/runtime/Behaviour.h"
#include "platform/ui/Button.h"

class UIAnimation : public Behaviour {
public:
  ObjectRef<GameObject> EffectImage;  // the shine overlay
  AssetRef<Material> material;        // its main texture's offset slides
  float DelayTime = 3;                // pause between sweeps, seconds
  float offsetPlus = 0.7f;            // the offset during a sweep
  float offsetMinus = -0.7f;          // the offset at which a sweep ends
  bool ButtonDisableCheck = true;     // whether the sweep writes to the material
  ObjectRef<Button> button;           // optional: its interactable state gates the shine

  static void Describe(TypeBuilder<UIAnimation>& t) {
    t.Field<&UIAnimation::EffectImage>("EffectImage")
        .Field<&UIAnimation::material>("material")
        .Field<&UIAnimation::DelayTime>("DelayTime")
        .Field<&UIAnimation::offsetPlus>("offsetPlus")
        .Field<&UIAnimation::offsetMinus>("offsetMinus")
        .Field<&UIAnimation::ButtonDisableCheck>("ButtonDisableCheck")
        .Field<&UIAnimation::button>("button")
        .Routine<&UIAnimation::Sweep>("Sweep");
  }

protected:
  void Start() override;

private:
  Routine Sweep();
};
