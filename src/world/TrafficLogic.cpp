#include "world/TrafficLogic.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/Log.h"

void TrafficLogic::Start() {
  sp = GetComponent<SplineMover>();
  if (!sp) {
    Debug::LogError(Label() + ": no SplineMover on " + gameObject()->Path());
    return;
  }
  currentspeed = sp->speed;
}

bool TrafficLogic::Qualifies(const Collider* other) const {
  return other->CompareTag("Traffic") || (IsSense && other->CompareTag("Player"));
}

void TrafficLogic::OnTriggerEnter(Collider* other) {
  if (Qualifies(other)) sp->ChangeSpeed(0);
}

void TrafficLogic::OnTriggerExit(Collider* other) {
  if (Qualifies(other)) sp->ChangeSpeed(currentspeed);
}
