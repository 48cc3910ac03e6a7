/*
 * Start finds the environment, sets the music and either loads the level scene or starts the
 * cut-scene and its typed text. The skip button leaves through TimeDelay, which needs the
 * environment found in Start.
 */
#include "presentation/DescriptionShow.h"

#include "level/EnvironmentScript.h"
#include "menus/ModeManager.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/Typewriter.h"
#include "progress/GameManager.h"
#include "progress/Preferences.h"

void DescriptionShow::Awake() {
  Instance = this;
}

void DescriptionShow::Start() {
  GameObject* holder = GameObject::FindWithTag("Environment");
  environment = holder ? holder->GetComponent<EnvironmentScript>() : nullptr;
  environment->Environment->SetActive(true);
  // The stored value works as a mute flag: 0, also the default when nothing is stored, plays the
  // music.
  if (Preferences::Instance().Music() != 0) {
    BgMsic->Stop();
  } else {
    BgMsic->Play();
  }
  if (ModeManager::modeNo != 1) {
    // The return keeps the cut-scene and the typing from starting once the level is requested.
    SceneManager::LoadScene("GamePlayMain");
    return;
  }
  DescriptionText->text = "";
  // at(): a level without an entry is logged, never read out of bounds.
  CutSceneObj.at(size_t(GameManager::Instance().CurrentLevel))->SetActive(true);
  StartCoroutine("PlayText");
}

Routine DescriptionShow::PlayText() {
  co_await WaitForSeconds(0.5);
  co_await TypeLetters(DescriptionText,
                       TaskArrayList.at(size_t(GameManager::Instance().CurrentLevel)), 0.125);
}

void DescriptionShow::SkipButton() {
  FadePanel->SetActive(true);
  StartCoroutine(TimeDelay());
}

Routine DescriptionShow::TimeDelay() {
  // Leaves the fade panel on screen for 0.22 s before the scene changes.
  co_await WaitForSeconds(0.22);
  environment->Environment->SetActive(false);
  SceneManager::LoadScene("GamePlayMain");
}
