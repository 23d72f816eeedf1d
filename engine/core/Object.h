#pragma once
// The root of every scene object and component, and the weak handle that refers to one.
//
// Objects are owned by the engine (a scene owns its objects, an object its components). Game code
// keeps references across frames only as `Handle<T>`: a slot index and a generation, which reads
// empty as soon as the object is destroyed. Raw pointers are for use within one call.

#include <cstdint>
#include <type_traits>
#include <vector>

namespace Engine {

class Object {
 public:
  Object();
  /// A copy is a new object with its own identity (used by Instantiate).
  Object(const Object&);
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  /// Unique for the object's lifetime; never reused while the object lives.
  std::uint64_t GetInstanceID() const { return (std::uint64_t(gen_) << 32) | slot_; }
  std::uint32_t slot() const { return slot_; }
  std::uint32_t generation() const { return gen_; }

 private:
  std::uint32_t slot_ = 0;
  std::uint32_t gen_ = 0;
};

namespace detail {

struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
/// The engine's table of live objects, indexed by slot. Slot 0 is never used.
std::vector<Slot>& Slots();
inline Object* Resolve(std::uint32_t slot, std::uint32_t gen) {
  if (slot == 0) return nullptr;
  const Slot& s = Slots()[slot];
  return s.generation == gen ? s.object : nullptr;
}

class HandleBase;
/// While Instantiate copies a hierarchy, every handle copied in the process registers here so it
/// can be pointed at the copy of its target once the copy is complete.
struct CopyScope;
void RegisterCopiedHandle(HandleBase* handle);
void UnregisterCopiedHandle(HandleBase* handle);
extern CopyScope* activeCopy;

class HandleBase {
 public:
  HandleBase() = default;
  explicit HandleBase(const Object* o) : slot_(o ? o->slot() : 0), gen_(o ? o->generation() : 0) {}
  HandleBase(const HandleBase& o) : slot_(o.slot_), gen_(o.gen_) {
    if (activeCopy) RegisterCopiedHandle(this);
  }
  HandleBase& operator=(const HandleBase& o) {
    slot_ = o.slot_;
    gen_ = o.gen_;
    return *this;
  }
  ~HandleBase() {
    if (activeCopy) UnregisterCopiedHandle(this);
  }

  Object* GetObject() const { return Resolve(slot_, gen_); }
  void Retarget(const Object* o) {
    slot_ = o ? o->slot() : 0;
    gen_ = o ? o->generation() : 0;
  }
  bool SameTarget(const HandleBase& o) const { return slot_ == o.slot_ && gen_ == o.gen_; }

 private:
  std::uint32_t slot_ = 0;
  std::uint32_t gen_ = 0;
};

}  // namespace detail

/// Weak reference to an object (a scene object, a component, or an interface that a component
/// implements). Reads as null once the target is destroyed.
template <class T>
class Handle : public detail::HandleBase {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT
  Handle(T* target) : HandleBase(ToObject(target)) {}  // NOLINT: handles are made from pointers freely
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}  // NOLINT

  T* Get() const {
    Object* o = GetObject();
    if constexpr (std::is_base_of_v<Object, T>) return static_cast<T*>(o);
    else return dynamic_cast<T*>(o);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  operator T*() const { return Get(); }  // NOLINT
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { Retarget(nullptr); }

 private:
  static const Object* ToObject(T* target) {
    if (!target) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) return target;
    else return dynamic_cast<const Object*>(target);
  }
};

}  // namespace Engine
