#include "menus/LoadingScene.h"

#include "platform/runtime/SceneManager.h"
#include "services/MediationSdk.h"

Routine LoadingScene::LoadMainMenu() {
  co_await WaitForSeconds(8);
  // Not held back by the remove-ads flag: app-open advertisements are never suppressed.
  MediationSdk::Instance()->ShowAdIfReady();
  co_await WaitForSeconds(0.5);
  SceneManager::LoadScene("MainMenu");
}
