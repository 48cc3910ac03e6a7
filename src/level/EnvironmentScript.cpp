#include "level/EnvironmentScript.h"

// The kept holder comes first among the loaded objects, so finding the city by its tag finds
// the kept one even in the frame its copy is still there.
void EnvironmentScript::Start() {
  if (kept_ && kept_.get() != this) {
    Destroy(gameObject());
    return;
  }
  kept_ = this;
  DontDestroyOnLoad(gameObject());
}
