#pragma once
// Animation clips and their events.
//
// A clip has a length, a loop flag, keyed changes of the animator's object or its children
// (sprite swaps, local position, scale, rotation, colour) and timed events. An event names an
// operation of a component of the animator's object and may carry one argument (float, int,
// string or an asset such as an audio clip).
//
// Events reach components through a table of handlers per component type, filled by the game:
//
//   AnimationEvents::Register<HeroBody>("AttackHit", &HeroBody::AttackHit);
//   AnimationEvents::Register<BossBody>("Sfx", &BossBody::Sfx);   // void Sfx(AudioClipPtr)
//
// An animator checks, when it first runs, that every event of every clip of its controller has
// a handler on some component of its object, and logs an error naming the clip, the event and
// the object when one has none: a routine that waits for an event must not wait for ever.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace Engine {

/// What a curve of a clip drives on its target object.
enum class AnimatedProperty {
  LocalPositionX, LocalPositionY, LocalPositionZ,
  LocalScaleX, LocalScaleY,
  LocalRotation,                   ///< degrees about z
  ColorR, ColorG, ColorB, ColorA,  ///< the target's SpriteRenderer colour
  Active,                          ///< the target object is active while the value is > 0.5
};

struct AnimationEvent {
  float time = 0;  ///< seconds into the clip
  std::string functionName;
  float floatParameter = 0;
  int intParameter = 0;
  std::string stringParameter;
  /// An asset argument (e.g. std::shared_ptr<AudioClip>); empty for none.
  std::any objectReferenceParameter;
};

class AnimationClip {
 public:
  struct Binding {
    std::string path;  ///< child path from the animator's object ("" for the object itself)
    AnimatedProperty property;
    AnimationCurve curve;
  };
  struct SpriteKey {
    float time = 0;
    SpritePtr sprite;
  };
  struct SpriteTrack {
    std::string path;
    std::vector<SpriteKey> keys;  ///< sorted by time; each holds until the next
  };

  std::string name;
  /// Seconds.
  float length = 1;
  bool loop = false;
  std::vector<Binding> curves;
  std::vector<SpriteTrack> sprites;
  std::vector<AnimationEvent> events;  ///< sorted by time (AddEvent keeps them so)

  static std::shared_ptr<AnimationClip> Create(std::string name, float length, bool loop);

  void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
  /// Shows `sprite` on the target's SpriteRenderer from `time` on.
  void AddSpriteKey(std::string path, float time, SpritePtr sprite);
  /// A sprite sheet: one frame every `frameTime` seconds from 0.
  void AddSpriteFrames(std::string path, const std::vector<SpritePtr>& frames, float frameTime);
  void AddEvent(AnimationEvent event);
  /// An event without argument.
  void AddEvent(float time, std::string functionName);
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

/// The game's table of animation-event handlers, per component type.
class AnimationEvents {
 public:
  /// Makes `name` call `handler` on components of type T (and of types derived from it). The
  /// handler takes nothing, or one float, int, bool, string or `const AnimationEvent&`, or one
  /// asset type that an event carries in objectReferenceParameter (an empty or different argument
  /// gives a default value). Registering the same type and name again replaces the handler.
  template <class T, class R, class... A>
  static void Register(std::string name, R (T::*handler)(A...)) {
    static_assert(std::is_base_of_v<Component, T>, "animation events go to components");
    static_assert(sizeof...(A) <= 1, "an animation event carries at most one argument");
    Add(std::move(name), typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; },
        [handler](Component* c, const AnimationEvent& e) { Call(dynamic_cast<T*>(c), handler, e); });
  }
  template <class T, class R, class... A>
  static void Register(std::string name, R (T::*handler)(A...) const) {
    static_assert(std::is_base_of_v<Component, T>, "animation events go to components");
    static_assert(sizeof...(A) <= 1, "an animation event carries at most one argument");
    Add(std::move(name), typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; },
        [handler](Component* c, const AnimationEvent& e) { Call(dynamic_cast<T*>(c), handler, e); });
  }

  /// True when some component of `object` has a handler for `name`.
  static bool HasReceiver(const GameObject* object, std::string_view name);
  /// Calls the handler of `name` on every component of `object` that has one (the most exact
  /// type's handler when several fit one component). Returns how many were called.
  static int Send(GameObject* object, const AnimationEvent& event);
  /// Forgets every handler (tests).
  static void Clear();

 private:
  using Accepts = bool (*)(Component*);
  using Invoke = std::function<void(Component*, const AnimationEvent&)>;
  static void Add(std::string name, const std::type_info& type, Accepts accepts, Invoke invoke);

  template <class P>
  static std::remove_cvref_t<P> Argument(const AnimationEvent& e) {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, AnimationEvent>) return e;
    else if constexpr (std::is_same_v<D, bool>) return e.intParameter != 0;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return static_cast<D>(e.intParameter);
    else if constexpr (std::is_floating_point_v<D>) return static_cast<D>(e.floatParameter);
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return e.stringParameter;
    else {
      if (const D* v = std::any_cast<D>(&e.objectReferenceParameter)) return *v;
      return D{};
    }
  }

  template <class T, class F>
  static void Call(T* target, F handler, const AnimationEvent& e) {
    if constexpr (std::is_invocable_v<F, T*>) (target->*handler)();
    else CallWith(target, handler, e, handler);
  }
  template <class T, class F, class R, class C, class A>
  static void CallWith(T* target, F handler, const AnimationEvent& e, R (C::*)(A)) {
    (target->*handler)(Argument<A>(e));
  }
  template <class T, class F, class R, class C, class A>
  static void CallWith(T* target, F handler, const AnimationEvent& e, R (C::*)(A) const) {
    (target->*handler)(Argument<A>(e));
  }
};

}  // namespace Engine
