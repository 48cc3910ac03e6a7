/*
 * The static created flag, set once the first object is kept, tells later carriers to destroy
 * themselves.
 */
#include "menus/DontDestroyOnLoad.h"

#include "platform/runtime/Log.h"

void DontDestroyOnLoad::Awake() {
  Debug::Log("Dont destroy : " + gameObject()->name);
  if (created) {
    Destroy(gameObject());
    return;
  }
  ::DontDestroyOnLoad(gameObject());
  created = true;
}
