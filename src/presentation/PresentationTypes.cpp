#include "presentation/PresentationTypes.h"

#include "presentation/AutoType2.h"
#include "presentation/CameraAbleScript.h"
#include "presentation/Fader2.h"
#include "presentation/UIAnimation.h"

void RegisterPresentationTypes(TypeRegistry& r) {
  r.Add<AutoType2>().Add<CameraAbleScript>().Add<Fader2>().Add<UIAnimation>();
}
