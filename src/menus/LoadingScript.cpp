#include "menus/LoadingScript.h"

#include "platform/runtime/SceneManager.h"
#include "progress/AdsRemoval.h"
#include "services/MediationSdk.h"

void LoadingScript::Start() {
  // A paused level may have left time standing still; the waits below need it running.
  Time::timeScale = 1;
  if (!AdsRemoval::Bought()) MediationSdk::Instance()->ShowRectBanner();
  StartCoroutine(LoadGamePlay());
}

Routine LoadingScript::LoadGamePlay() {
  co_await WaitForSeconds(10);
  MediationSdk::Instance()->HideRectBanner();
  co_await WaitForSeconds(0.5);
  SceneManager::LoadScene("GamePlay");
}
