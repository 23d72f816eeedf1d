#pragma once
// Components and their life cycle.
//
// Include "engine/core/GameObject.h" (it brings this header, Transform and the templates).
//
// Life cycle: Awake, OnEnable, Start, FixedUpdate / Update / LateUpdate, OnDisable, OnDestroy,
// as engine/README.md ("The life of a component") describes, with what a change made during a
// walk takes effect on.
//
// Every component class declares ENGINE_COMPONENT(Name) in its body (ENGINE_ABSTRACT_COMPONENT for
// abstract bases). That gives the static type name, the copy used by Instantiate, and tells the
// engine which per-frame steps the class uses, so classes without an Update cost nothing per frame.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

namespace detail {
struct DropComponent;
/// Marks that engine systems put on their component classes, so a walk over an object's
/// components finds theirs without a cast.
enum EngineRole : std::uint8_t { kRoleGraphic = 1, kRoleCanvasGroup = 2, kRoleRectMask = 4 };
}  // namespace detail

/// The per-frame steps a component class takes part in, and which physics callbacks it hears.
enum StepFlags : std::uint8_t {
  kStepUpdate = 1,
  kStepLateUpdate = 2,
  kStepFixedUpdate = 4,
  kStepCollisions = 8,
  kStepTriggers = 16,
};

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const { return transform_; }
  /// The name of the component's object.
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  bool enabled() const { return enabled_; }
  /// Enables or disables the component (OnEnable/OnDisable when its object is active).
  void SetEnabled(bool value);
  /// Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }
  /// The engine's marks on this component's class (detail::EngineRole bits).
  std::uint8_t engineRoles() const { return engineRoles_; }

  // Components of the same object and its hierarchy.
  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

  // Routines.
  /// Starts a routine on this component and runs it up to its first suspension. Refused (empty
  /// handle, warning) when the object is inactive.
  RoutineHandle StartCoroutine(Routine routine);
  /// Starts a custom wait as a routine of its own.
  RoutineHandle StartCoroutine(WaitPtr wait);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

  // Life-cycle steps.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics callbacks (delivered to every component of the collider's object and its body's).
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnTriggerEnter2D(Collider2D*) {}
  virtual void OnTriggerStay2D(Collider2D*) {}
  virtual void OnTriggerExit2D(Collider2D*) {}

  /// The class's simple name ("Coro", "Boss"); child objects created by type are named after it.
  virtual const char* TypeName() const = 0;
  /// A copy of this component for Instantiate, or null when the class cannot be copied.
  virtual Component* CloneComponent() const = 0;
  /// The bytes and alignment a copy takes when Instantiate makes it inside its object's block
  /// (a size of 0: the class is copied on its own, or not at all).
  virtual std::size_t CopySize() const { return 0; }
  virtual std::size_t CopyAlign() const { return alignof(Component); }
  /// Makes that copy at `place` (CopySize bytes, aligned to CopyAlign).
  virtual Component* CloneComponentAt(void*) const { return nullptr; }
  virtual std::uint8_t Steps() const = 0;

  template <class T>
  static constexpr std::uint8_t StepsOf() {
    std::uint8_t s = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) s |= kStepUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) s |= kStepLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) s |= kStepFixedUpdate;
    // Hears collisions, triggers or both: the physics world calls no other class.
    using Met = void (Component::*)(const Collision2D&);
    using Touched = void (Component::*)(Collider2D*);
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter2D), Met> ||
                  !std::is_same_v<decltype(&T::OnCollisionExit2D), Met>)
      s |= kStepCollisions;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), Touched> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay2D), Touched> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit2D), Touched>)
      s |= kStepTriggers;
    return s;
  }

 private:
  friend class GameObject;
  friend struct World;
  friend class RoutineScheduler;
  friend struct detail::DropComponent;
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // its object's, kept here: read on every move and query

 protected:
  std::uint8_t engineRoles_ = 0;  // set by the constructors of the engine's own classes

 private:
  bool inBlock_ = false;  // made inside its object's block by Instantiate: not deleted on its own
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;        // OnEnable called and not yet OnDisable
  bool destroying_ = false;  // destruction under way
  detail::OwnedRoutines routines_;  // its live routines, linked by the scheduler
  std::int32_t listIndex_[4] = {-1, -1, -1, -1};  // places in the world's step lists
};

namespace detail {
template <class T>
Component* CloneOf(const T& original) {
  if constexpr (std::is_copy_constructible_v<T>) return new T(original);
  else return nullptr;
}
/// The room a copy of T takes in its object's block: none when T cannot be copied or needs more
/// alignment than the heap gives (such a copy is made on its own).
template <class T>
constexpr std::size_t CopySizeOf() {
  if constexpr (std::is_copy_constructible_v<T> && alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) return sizeof(T);
  else return 0;
}
template <class T>
Component* CloneAt(const T& original, void* place) {
  if constexpr (CopySizeOf<T>() > 0) return ::new (place) T(original);
  else return nullptr;
}
}  // namespace detail

}  // namespace Engine

#define ENGINE_ABSTRACT_COMPONENT(Name)                                              \
 public:                                                                             \
  static constexpr const char* StaticTypeName = #Name;                               \
  const char* TypeName() const override { return #Name; }                            \
  std::uint8_t Steps() const override { return ::Engine::Component::StepsOf<Name>(); } \
                                                                                     \
 public:

#define ENGINE_COMPONENT(Name)                                                         \
 public:                                                                               \
  static constexpr const char* StaticTypeName = #Name;                                 \
  const char* TypeName() const override { return #Name; }                              \
  ::Engine::Component* CloneComponent() const override {                               \
    return ::Engine::detail::CloneOf<Name>(*this);                                     \
  }                                                                                    \
  std::size_t CopySize() const override { return ::Engine::detail::CopySizeOf<Name>(); } \
  std::size_t CopyAlign() const override { return alignof(Name); }                     \
  ::Engine::Component* CloneComponentAt(void* place) const override {                  \
    return ::Engine::detail::CloneAt<Name>(*this, place);                              \
  }                                                                                    \
  std::uint8_t Steps() const override { return ::Engine::Component::StepsOf<Name>(); } \
                                                                                       \
 public:

