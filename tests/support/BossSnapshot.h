#pragma once
// What a boss has on at one moment: its hit areas, its repeating sounds and its animator flags,
// so that a test can name what an action left on that the boss at rest did not have.

#include <set>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "foundation/SfxRap.h"

namespace test {

struct BossSnapshot {
  std::set<const Engine::Collider2D*> shown;  ///< colliders whose object is active under the boss
  std::set<const Engine::Collider2D*> live;   ///< of those, the enabled ones
  std::set<const Game::SfxRap*> loops;        ///< repeating sounds playing under the boss
  std::set<std::string> flags;                ///< animator bools set under the boss ("Object.Flag")
};

/// What the boss at `root` has on now.
inline BossSnapshot TakeBossSnapshot(Engine::Component& root) {
  BossSnapshot s;
  for (Engine::Collider2D* c : root.GetComponentsInChildren<Engine::Collider2D>(true)) {
    if (!c->gameObject()->activeInHierarchy()) continue;
    s.shown.insert(c);
    if (c->enabled()) s.live.insert(c);
  }
  for (Game::SfxRap* r : root.GetComponentsInChildren<Game::SfxRap>(true))
    if (r->enabled() && r->gameObject()->activeInHierarchy()) s.loops.insert(r);
  for (Engine::Animator* a : root.GetComponentsInChildren<Engine::Animator>())
    if (const auto& c = a->runtimeAnimatorController(); c && a->enabled())
      for (const auto& p : c->parameters)
        if (p.type == Engine::AnimatorControllerParameterType::Bool && a->GetBool(p.name))
          s.flags.insert(a->gameObject()->name() + "." + p.name);
  return s;
}

/// What `now` has on that `rest` had not, by name: live areas, sounds and flags; with `objects`,
/// also an area whose object has come on (named once, as "area object").
inline std::vector<std::string> LeftOn(const BossSnapshot& rest, const BossSnapshot& now, bool objects) {
  std::vector<std::string> out;
  if (objects)
    for (const Engine::Collider2D* c : now.shown)
      if (!rest.shown.count(c)) out.push_back("area object " + c->gameObject()->name());
  for (const Engine::Collider2D* c : now.live)
    if (!rest.live.count(c) && !(objects && !rest.shown.count(c))) out.push_back("area " + c->gameObject()->name());
  for (const Game::SfxRap* r : now.loops)
    if (!rest.loops.count(r)) out.push_back("sound " + r->gameObject()->name());
  for (const std::string& f : now.flags)
    if (!rest.flags.count(f)) out.push_back("flag " + f);
  return out;
}

}  // namespace test
