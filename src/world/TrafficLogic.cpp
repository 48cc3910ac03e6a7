#include "world/TrafficLogic.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneIndex.h"
#include "platform/runtime/Transform.h"

namespace {
constexpr float kPathHalfWidth = 1.5f;  // m: half a car and half a motorbike, and a little more
constexpr float kPathStep = 1;          // m between the path's points compared

Vector3 Flat(Vector3 v) {
  return {v.x, 0, v.z};
}
}  // namespace

void TrafficLogic::Start() {
  sp = GetComponent<SplineMover>();
  if (!sp) {
    Debug::LogError(Label() + ": no SplineMover on " + gameObject()->Path());
    return;
  }
  currentspeed = sp->speed;
  // How far ahead the sensor reaches: the path is watched as far.
  for (Collider* c : gameObject()->GetComponentsInChildren<Collider>())
    if (c->isTrigger && c->gameObject() != gameObject()) {
      float middle =
          transform()->InverseTransformPoint(c->transform()->TransformPoint(c->center)).z;
      float half = c->size.z * c->transform()->lossyScale().z / 2;
      near_ = std::max(middle - half, 0.0f);
      far_ = middle + half;
      break;
    }
}

void TrafficLogic::WatchThePath() {
  if (!IsSense || !sp || far_ <= near_) return;
  const Vector3 here = transform()->position();
  bool onPath = false;
  // Every step of every car: the tag's list as the index keeps it, unsorted and uncopied.
  for (const GameObject* player : Runtime::Get().index().WithTag("Player")) {
    if (!player->activeInHierarchy()) continue;
    const Vector3 at = player->transform()->position();
    if (Flat(at - here).magnitude() > far_ + kPathHalfWidth) continue;
    for (float s = near_; s <= far_ && !onPath; s += kPathStep)
      onPath = Flat(sp->PointAhead(s) - at).magnitude() < kPathHalfWidth;
    if (onPath) break;
  }
  if (onPath) {
    pathHeld_ = true;
    if (sp->speed > 0) sp->ChangeSpeed(0);
  } else if (pathHeld_) {
    pathHeld_ = false;
    if (!held_) sp->ChangeSpeed(currentspeed);
  }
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

void TrafficLogic::FixedUpdate() {
  WatchThePath();
  // Held up only by vehicles that are held up by this one and give way to it: it goes.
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
