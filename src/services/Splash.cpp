/*
 * Holds the splash for five seconds, then switches scenes by name.
 */
#include "services/Splash.h"

#include "platform/runtime/SceneManager.h"

Routine Splash::LoadNext() {
  co_await WaitForSeconds(5);
  SceneManager::LoadScene("SampleScene");
}
