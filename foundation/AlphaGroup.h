#pragma once
// One transparency for a whole hierarchy of sprites and interface graphics: the hero and its
// parts, bosses, masks, logos, pop-ups. The value can be set, written from outside (an animation
// writing `alpha`) or faded over game time.
//
// A nested AlphaGroup owns everything below it: the outer group binds the nested group's own
// graphics but nothing further down.

#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/AlphaObject.h"

class AlphaGroup : public Engine::Component {
  ENGINE_COMPONENT(AlphaGroup)

  /// Binds the hierarchy when `autoBind`.
  void Awake() override;
  /// Applies `alpha`; stays enabled (watching `alpha` for outside writes) unless `once`.
  void Start() override;
  /// Applies an outside write of `alpha`.
  void Update() override;

  /// Binds every sprite renderer and interface graphic below the group's object (not the
  /// object's own), stopping at nested groups; graphics added later wait for the next binding.
  void ReBinding();
  /// Clamps to 0..1 and applies the value to every bound graphic; does nothing at all when the
  /// value is the one last applied.
  void Set(float a);

  /// Fades from `a` to `b` over `duration` seconds of game time, replacing a running fade. The
  /// fade starts by jumping to `a`; a duration of 0 or less sets `b` at once.
  void FadeTo(float a, float b, float duration);
  void FadeIn(float duration) { FadeTo(0, 1, duration); }
  void FadeOut(float duration) { FadeTo(1, 0, duration); }
  /// True while a fade runs.
  bool IsFading() const { return co.IsRunning(); }

  float alpha = 1;             ///< 0 transparent to 1 opaque; may be written from outside
  bool autoBind = true;        ///< bind the hierarchy at creation
  bool includeInactive = true; ///< also bind below inactive objects
  bool once = false;           ///< after start, stop watching `alpha` for outside writes
  std::vector<Engine::Handle<AlphaObject>> objects;
  int count = 0;               ///< bound objects at the last binding
  float last = 0;              ///< the value last applied
  Engine::RoutineHandle co;    ///< the running fade

 private:
  void Bind(Engine::Transform* t);
  Engine::Routine Fade(float a, float b, float duration);
};
