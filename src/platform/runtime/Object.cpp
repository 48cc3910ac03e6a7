/*
 * Gives each Object a table slot and a generation, so a weak reference is checked against the
 * table without touching freed memory. Freed slots are reused before the table grows.
 */
#include "platform/runtime/Object.h"

#include <vector>

namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// Slot 0 is never used, so a default reference is always empty.
std::vector<Slot> slots(1);
std::vector<uint32_t> freeSlots;
}  // namespace

Object::Object() {
  if (freeSlots.empty()) {
    slot_ = uint32_t(slots.size());
    slots.push_back({});
  } else {
    slot_ = freeSlots.back();
    freeSlots.pop_back();
  }
  slots[slot_].object = this;
  generation_ = slots[slot_].generation;
}

Object::~Object() {
  slots[slot_].object = nullptr;
  // A reference holding slot 5, generation 1 now finds generation 2 and gets nullptr, even after
  // the slot is reused.
  ++slots[slot_].generation;
  freeSlots.push_back(slot_);
}

Object* Object::Lookup(uint32_t slot, uint32_t generation) {
  if (slot == 0 || slot >= slots.size()) return nullptr;
  const Slot& s = slots[slot];
  return s.generation == generation ? s.object : nullptr;
}
