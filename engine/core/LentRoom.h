#pragma once
// Internal: room for a vector set aside in the block of the object that owns it.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Engine::detail {

/// An allocator that hands its vector, once, room set aside in the block of the object that owns
/// the vector, and the heap for anything else (a vector that outgrows the room moves out of it).
/// The owner reserves the room's whole capacity as soon as the vector is made, so that the first
/// allocation is the room's; every later one is larger and comes from the heap. One word: the
/// room's address, its lowest bit set once it has been handed out.
template <class T>
class LentRoom {
 public:
  using value_type = T;
  LentRoom() = default;
  LentRoom(T* room, std::uint32_t capacity) : room_(capacity ? reinterpret_cast<std::uintptr_t>(room) : 0) {}
  template <class U>
  LentRoom(const LentRoom<U>&) noexcept {}  // NOLINT: another type's room is none of ours
  /// A copy of the vector has no room of its own.
  LentRoom select_on_container_copy_construction() const { return {}; }

  T* allocate(std::size_t n) {
    if (room_ && !(room_ & 1)) {
      room_ |= 1;
      return Room();
    }
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (!p || p != Room()) std::allocator<T>().deallocate(p, n);
  }
  friend bool operator==(const LentRoom& a, const LentRoom& b) { return a.Room() == b.Room(); }

 private:
  T* Room() const { return reinterpret_cast<T*>(room_ & ~std::uintptr_t{1}); }
  std::uintptr_t room_ = 0;
};

}  // namespace Engine::detail
