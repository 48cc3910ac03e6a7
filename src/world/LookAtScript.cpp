/*
 * Re-aims each frame, keeping the last rotation while Target is empty.
 */
#include "world/LookAtScript.h"

void LookAtScript::Update() {
  if (Transform* target = Target.get()) transform()->LookAt(target);
}
