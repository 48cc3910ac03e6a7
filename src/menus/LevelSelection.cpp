/*
 * Sets up the level buttons from the stored unlock level, then lets a pick set the run state's
 * CurrentLevel and move the selection mark. LoadNextLevel only changes the scene, so it relies on
 * the pick made before it. A button without its label or its mark raises an error naming its path,
 * whereas a missing padlock child is ignored.
 */
#include "menus/LevelSelection.h"

#include <stdexcept>

#include "menus/SceneTransition.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Text.h"
#include "progress/GameManager.h"
#include "progress/Preferences.h"
#include "services/ButtonSound.h"
#include "services/StoreManager.h"

namespace {
GameObject* Selecter(Button& level) {
  Transform* mark = level.transform()->Find("Selecter");
  if (!mark)
    throw std::runtime_error("level button " + level.gameObject()->Path() +
                             " has no child named Selecter");
  return mark->gameObject();
}
// A locked level still shows its number, beside a padlock, on its "Locked" child if it has one.
void ShowLock(Button& level, bool locked, const std::string& number) {
  Transform* lock = level.transform()->Find("Locked");
  if (!lock) return;
  lock->gameObject()->SetActive(locked);
  if (Text* text = lock->gameObject()->GetComponentInChildren<Text>(true)) text->text = number;
}
}  // namespace

void LevelSelection::Start() {
  Debug::Log(std::to_string(Preferences::Instance().Level()));
  // The forced value is stored first, so the loop below already works with it.
  if (CurrentLevelChecks) Preferences::Instance().SetLevel(CurrentLevel);
  for (size_t i = 0; i < Levels.size(); ++i) {
    // The comparison is inclusive and indices start at 0: a stored Level of 2 unlocks buttons 0, 1
    // and 2, labelled 1 to 3.
    const bool unlocked = int(i) <= Preferences::Instance().Level();
    Button& level = *Levels[i];
    Text* label = level.gameObject()->GetComponentInChildren<Text>(true);
    if (!label)
      throw std::runtime_error("level button " + level.gameObject()->Path() + " has no text label");
    level.interactable = unlocked;
    label->setEnabled(unlocked);
    label->text = std::to_string(i + 1);
    ShowLock(level, !unlocked, label->text);
  }
}

void LevelSelection::PlayLevel(int Level) {
  PlayButtonSound();
  GameManager::Instance().CurrentLevel = Level;
  // All buttons are visited so that the mark leaves the previous pick; a number matching no button
  // clears every mark.
  for (size_t i = 0; i < Levels.size(); ++i) Selecter(*Levels[i])->SetActive(int(i) == Level);
}

void LevelSelection::LoadNextLevel() {
  SceneTransition::Delayed(*this, LoadingPanel.get(), NextSceneName);
}

void LevelSelection::LoadPreviousLevel() {
  PlayButtonSound();
  SceneTransition::Delayed(*this, LoadingPanel.get(), PreviousSceneName);
}

void LevelSelection::WatchAdsFunction() {
  StoreManager::Instance->ShowRewardedVideo();  // reward kind 0: 200 coins
}
