/*
 * Looks for targets one kind at a time and returns as soon as a kind yields some, so the list
 * never mixes kinds. The order of the searches is the order of play: moving one changes what the
 * player is sent to first. Positions are copied when the list is made, so a moving target needs a
 * fresh call.
 */
#include "game/LevelTargets.h"

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "world/CoinScript.h"
#include "world/HelathBarS.h"
#include "world/LVLCompleteTrigger.h"

namespace {
template <class T>
std::vector<T*> Active() {
  std::vector<T*> out;
  // Inactive roots are skipped before their children are searched.
  for (GameObject* root : Runtime::Get().roots())
    if (root->activeInHierarchy())
      for (T* c : root->GetComponentsInChildren<T>()) out.push_back(c);
  return out;
}

LevelTarget At(TargetKind kind, GameObject* object) {
  return {kind, ObjectRef<GameObject>(object), object->transform()->position()};
}
}  // namespace

std::vector<LevelTarget> LevelTargets::Find() {
  std::vector<LevelTarget> found;
  // These spellings are the tags being matched, so they must stay the same as in the scenes.
  for (const char* tag : {"BikeTheif", "CarTheif", "BusTheif"})
    for (GameObject* thief : GameObject::FindGameObjectsWithTag(tag))
      found.push_back(At(TargetKind::Thief, thief));
  if (!found.empty()) return found;
  // A knocked-out car hides its bar.
  for (HelathBarS* enemy : Active<HelathBarS>())
    if (enemy->enabled() && enemy->BarObj && enemy->BarObj->activeInHierarchy())
      found.push_back(At(TargetKind::Enemy, enemy->gameObject()));
  if (!found.empty()) return found;
  for (LVLCompleteTrigger* goal : Active<LVLCompleteTrigger>())
    if (goal->enabled()) found.push_back(At(TargetKind::Goal, goal->gameObject()));
  if (!found.empty()) return found;
  // Judged by the coin object, not by the script's enabled state.
  for (CoinScript* coin : Active<CoinScript>())
    if (coin->coin && coin->coin->activeInHierarchy())
      found.push_back(At(TargetKind::Coin, coin->gameObject()));
  return found;
}

const char* LevelTargets::Name(TargetKind kind) {
  switch (kind) {
    case TargetKind::Thief:
      return "thief";
    case TargetKind::Enemy:
      return "enemy";
    case TargetKind::Goal:
      return "goal";
    case TargetKind::Coin:
      return "coin";
  }
  // Reached only by a value outside the enum.
  return "";
}
