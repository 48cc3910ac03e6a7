/*
 * Keeps a downward-looking camera above its target, turned to the target's heading.
 */
#include "platform/vehicles/MiniMap.h"

void MiniMap::LateUpdate() {
  Transform* t = target.get();
  if (!t) return;
  transform()->setPosition(t->position() + Vector3::up() * height);
  transform()->setRotation(Quaternion::Euler(90, t->eulerAngles().y, 0));
}
