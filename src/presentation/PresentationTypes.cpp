/*
 * Adds the behaviours of this folder to the type registry in one chain; a new behaviour needs its
 * header and its own Add here.
 */
#include "presentation/PresentationTypes.h"

#include "presentation/AutoType2.h"
#include "presentation/CameraAbleScript.h"
#include "presentation/DescriptionShow.h"
#include "presentation/Fader2.h"
#include "presentation/PeopleStopScript.h"
#include "presentation/UIAnimation.h"

void RegisterPresentationTypes(TypeRegistry& r) {
  r.Add<AutoType2>()
      .Add<CameraAbleScript>()
      .Add<DescriptionShow>()
      .Add<Fader2>()
      .Add<PeopleStopScript>()
      .Add<UIAnimation>();
}
