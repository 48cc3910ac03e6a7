/*
 * Shows a menu's loading panel and loads the next scene after a short wait.
 */
#include "menus/SceneTransition.h"

#include "platform/runtime/SceneManager.h"

void SceneTransition::Delayed(Behaviour& screen, GameObject* loadingPanel, std::string scene) {
  // Checked first, so a missing panel starts no wait.
  if (!loadingPanel) throw MissingReferenceException("no LoadingPanel to show before " + scene);
  loadingPanel->SetActive(true);
  screen.StartCoroutine(LoadAfterPanel(std::move(scene)));
}

Routine SceneTransition::LoadAfterPanel(std::string scene) {
  co_await WaitForSeconds(kPanelSeconds);
  SceneManager::LoadScene(scene);
}
