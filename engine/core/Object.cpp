/*
 * Gives each Object an entry in a shared slot table on construction and clears it on destruction.
 * Freed slots are reused, last freed first, under a new generation.
 */
#include "engine/core/Object.h"

#include <unordered_set>

namespace Engine {
namespace detail {

std::vector<Slot>& Slots() {
  static std::vector<Slot> slots(1);
  return slots;
}

namespace {
std::vector<std::uint32_t>& FreeSlots() {
  static std::vector<std::uint32_t> free;
  return free;
}
}  // namespace

struct CopyScope;
CopyScope* activeCopy = nullptr;

}  // namespace detail

Object::Object() {
  auto& slots = detail::Slots();
  auto& free = detail::FreeSlots();
  if (!free.empty()) {
    slot_ = free.back();
    free.pop_back();
  } else {
    slot_ = static_cast<std::uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[slot_].object = this;
  // A reused slot keeps the generation its last destructor raised: its first object gets 1, the
  // next 2.
  gen_ = slots[slot_].generation;
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
  auto& s = detail::Slots()[slot_];
  s.object = nullptr;
  ++s.generation;  // every handle to this object now reads empty
  detail::FreeSlots().push_back(slot_);
}

}  // namespace Engine
