/*
 * Keeps one shared list of switched-on vehicles, newest last, each with its own test of being
 * open. The search runs from the back, so when the newest closes, control falls to the newest one
 * still open.
 */
#include "platform/vehicles/PlayerSeat.h"

#include <algorithm>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/ClassState.h"

namespace {
struct Seated {
  ObjectRef<Behaviour> vehicle;
  std::function<bool()> open;
};
std::vector<Seated>& InOrder() {  // in the order they were switched on
  static std::vector<Seated> seated;
  return seated;
}
}  // namespace

void PlayerSeat::Enter(Behaviour* vehicle, std::function<bool()> open) {
  // Removing the earlier entry first keeps each vehicle in the list once, and moves one that
  // enters again to the end.
  Leave(vehicle);
  InOrder().push_back({ObjectRef<Behaviour>(vehicle), std::move(open)});
}

void PlayerSeat::Leave(const Behaviour* vehicle) {
  std::erase_if(InOrder(),
                [&](const Seated& s) { return !s.vehicle || s.vehicle.get() == vehicle; });
}

Behaviour* PlayerSeat::Occupied() {
  const auto& seated = InOrder();
  for (auto it = seated.rbegin(); it != seated.rend(); ++it)
    if (it->vehicle && it->open()) return it->vehicle.get();
  return nullptr;
}

bool PlayerSeat::Drives(const Behaviour* vehicle) {
  // The lock is tested here and not in Occupied, which still names the vehicle while locked.
  return !locked && vehicle && Occupied() == vehicle;
}

void PlayerSeat::Register() {
  ClassState::Register("PlayerSeat.locked", locked);
  ClassState::OnReset("PlayerSeat", [] { InOrder().clear(); });
}
