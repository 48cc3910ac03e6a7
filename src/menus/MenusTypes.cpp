/*
 * Registers the menu component types, then three static values, each under a name qualified by its
 * class to keep the names distinct.
 */
#include "menus/MenusTypes.h"

#include "menus/CharacterSelection.h"
#include "menus/DontDestroyOnLoad.h"
#include "menus/LevelSelection.h"
#include "menus/LoadingScene.h"
#include "menus/LoadingScript.h"
#include "menus/MainMenu.h"
#include "menus/ModeManager.h"
#include "menus/PlayerSelection.h"
#include "menus/RotateCamera.h"
#include "menus/SettingScript.h"
#include "menus/TouchArea.h"
#include "platform/runtime/ClassState.h"

// The class keyword in the DontDestroyOnLoad entry selects the type, which the runtime's function
// of the same name would otherwise hide.
void RegisterMenusTypes(TypeRegistry& r) {
  r.Add<LoadingScene>()
      .Add<LoadingScript>()
      .Add<class DontDestroyOnLoad>()
      .Add<MainMenu>()
      .Add<SettingScript>()
      .Add<ModeManager>()
      .Add<CharacterSelection>()
      .Add<PlayerSelection>()
      .Add<LevelSelection>()
      .Add<RotateCamera>()
      .Add<TouchArea>();
  ClassState::Register("ModeManager.modeNo", ModeManager::modeNo);
  ClassState::Register("CharacterSelection.CurrentPlayer", CharacterSelection::CurrentPlayer);
  // No class keyword is needed here, because name lookup before :: ignores functions.
  ClassState::Register("DontDestroyOnLoad.created", DontDestroyOnLoad::created);
}
