/*
 * Switches off each model before turning on the one at the game manager's CurrentPlayer, so an
 * index out of range leaves none showing.
 */
#include "world/QuadPlayer.h"

#include "platform/runtime/Log.h"
#include "progress/GameManager.h"

void QuadPlayer::Start() {
  for (auto& model : PlayerObj)
    if (GameObject* o = model.get()) o->SetActive(false);
  int chosen = GameManager::Instance().CurrentPlayer;
  if (chosen < 0 || chosen >= int(PlayerObj.size()) || !PlayerObj[size_t(chosen)]) {
    Debug::LogError(Label() + ": no model for character " + std::to_string(chosen));
    return;
  }
  PlayerObj[size_t(chosen)]->SetActive(true);
}
