#include "world/TrafficLogic.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Transform.h"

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

bool TrafficLogic::Sees(const GameObject* vehicle) const {
  return std::any_of(seen_.begin(), seen_.end(),
                     [&](const ObjectRef<Collider>& c) { return c && c->gameObject() == vehicle; });
}

// Right before left: the one that has the other on its right waits. Side by side or face to
// face neither has, and the order of their names decides, the same way on both sides.
bool TrafficLogic::GoesBefore(const TrafficLogic& other) const {
  auto onRight = [](const Transform* of, const Transform* seen) {
    return Vector3::Dot(seen->position() - of->position(), of->right()) > 0;
  };
  bool mineOnRight = onRight(transform(), other.transform());
  bool theirsOnRight = onRight(other.transform(), transform());
  if (mineOnRight != theirsOnRight) return theirsOnRight;
  return gameObject()->Path() < other.gameObject()->Path();
}

// Held up only by vehicles that are held up by this one and give way to it: it goes.
void TrafficLogic::FixedUpdate() {
  if (!held_ || !sp || seen_.empty()) return;
  for (const ObjectRef<Collider>& c : seen_) {
    const TrafficLogic* other = c ? c->GetComponent<TrafficLogic>() : nullptr;
    if (!other || !other->held_ || !other->Sees(gameObject()) || !GoesBefore(*other)) return;
  }
  held_ = false;
  sp->ChangeSpeed(currentspeed);
}

void TrafficLogic::OnTriggerEnter(Collider* other) {
  if (!Qualifies(other)) return;
  seen_.emplace_back(other);
  held_ = true;
  sp->ChangeSpeed(0);
}

void TrafficLogic::OnTriggerExit(Collider* other) {
  if (!Qualifies(other)) return;
  std::erase_if(seen_, [&](const ObjectRef<Collider>& c) { return !c || c.get() == other; });
  held_ = false;
  sp->ChangeSpeed(currentspeed);
}
