#include "menus/MenusTypes.h"

#include "menus/DontDestroyOnLoad.h"
#include "menus/PlayerSelection.h"
#include "menus/SoundScript.h"
#include "platform/runtime/ClassState.h"

void RegisterMenusTypes(TypeRegistry& r) {
  r.Add<class DontDestroyOnLoad>().Add<PlayerSelection>().Add<SoundScript>();
  ClassState::Register("DontDestroyOnLoad.created", DontDestroyOnLoad::created);
}
