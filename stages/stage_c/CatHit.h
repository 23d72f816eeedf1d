#pragma once
// One area of the cat through which it can be hit (a paw, the weak spot of a stun), with the
// overlays it flashes and the multiplier of the damage taken through it.

#include <vector>

#include "engine/core/Core.h"

class BodyFlash;
namespace Engine {
class Collider2D;
}

namespace Game {
class Role;
}

namespace Game::StageC {

class CatHit : public Engine::Component {
  ENGINE_COMPONENT(CatHit)

  /// Whether `area` overlaps `collider`; false without an area. The attacker is not used.
  bool Hit(Role* attacker, Engine::Collider2D* collider) const;
  /// Flashes every overlay of `flash`.
  void HitFlash();

  Engine::Handle<Engine::Collider2D> area;
  std::vector<Engine::Handle<::BodyFlash>> flash;
  float damageMulit = 1;
};

}  // namespace Game::StageC
