#include "world/ArrowScript.h"

void ArrowScript::Start() {
  Target = GameObject::FindWithTag("Enemy");
}

void ArrowScript::Update() {
  // Aims at the target's position as its parent sees it, which is its world position when it
  // stands at the root.
  if (GameObject* target = Target.get()) transform()->LookAt(target->transform()->localPosition());
}
