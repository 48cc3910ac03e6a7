/*
 * Trigger tags drive the scene: one switches the camera, the other starts the hold-up, whose
 * TimeDelay passes on to NextSceneTimeDelay. The skip button starts that last routine directly, so
 * both ways out share the same fade and scene change.
 */
#include "presentation/PeopleStopScript.h"

#include "level/EnvironmentScript.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/SceneManager.h"
#include "presentation/DescriptionShow.h"

void PeopleStopScript::Start() {
  Anim->SetBool("HandUpLoop", false);
}

void PeopleStopScript::OnTriggerEnter(Collider* other) {
  if (other->CompareTag("PeopleStop")) {
    Anim->SetBool("HandUpLoop", true);
    camerascript->Cam1->SetActive(false);
    camerascript->Cam2->SetActive(false);
    camerascript->CenterObj->SetActive(true);
    // The level loads about 2.22 s after this: 2 s here, then 0.22 s under the fade panel.
    StartCoroutine(TimeDelay());
    if (Gun1) Gun1->SetActive(false);
    if (Gun2) Gun2->SetActive(true);
  }
  if (other->CompareTag("CameraSwitch")) {
    camerascript->Cam1->SetActive(false);
    camerascript->Cam2->SetActive(true);
  }
}

Routine PeopleStopScript::TimeDelay() {
  co_await WaitForSeconds(2);
  StartCoroutine(NextSceneTimeDelay());
}

Routine PeopleStopScript::NextSceneTimeDelay() {
  FadeOutPanel->SetActive(true);
  co_await WaitForSeconds(0.22);
  // The environment is reached through DescriptionShow, so that component must be in the scene and
  // have run its Start.
  DescriptionShow::Instance->environment->Environment->SetActive(false);
  SceneManager::LoadScene("GamePlayMain");
}

void PeopleStopScript::SkipButton() {
  StartCoroutine(NextSceneTimeDelay());
}
