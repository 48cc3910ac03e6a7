/*
 * Hands scene requests by name to the one Runtime, with a flag that tells background loads from
 * ordinary ones.
 */
#include "platform/runtime/SceneManager.h"

#include "platform/runtime/Runtime.h"

void SceneManager::LoadScene(std::string_view name) {
  Runtime::Get().RequestSceneLoad(std::string(name), false);
}

void SceneManager::LoadSceneAsync(std::string_view name) {
  Runtime::Get().RequestSceneLoad(std::string(name), true);
}

Scene SceneManager::GetActiveScene() {
  return {Runtime::Get().activeSceneName()};
}
