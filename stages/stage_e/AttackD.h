#pragma once
// A black hole opens at the boss: it pulls the hero in and hurts on contact. Only once the boss
// has finished more than three actions.

#include "engine/core/Curve.h"
#include "stages/stage_e/BossAction.h"

namespace Engine {
class ParticleSystem;
}

namespace Game {
class SfxRap;
}

namespace Game::StageE {

class AttackD : public BossAction {
  ENGINE_COMPONENT(AttackD)

  /// The common start; refused (cancelled) until the boss's actCount is above 3.
  void Act() override;
  /// The core clearing, then the hole closed: its pull, hit area, swirl and hum off.
  void Clear() override;
  /// While the hole is open: the pull and the contact test.
  void Update() override;

  float duration = 5;   ///< seconds the hole lasts
  float force = 3;      ///< pull, units per second
  float forceCrazy = 5;  ///< pull when enraged
  bool hasAttract = false;
  Engine::Handle<Engine::ParticleSystem> effect;
  Engine::Handle<Engine::GameObject> hole;  ///< scaled as the hole grows
  Engine::AnimationCurve pulse = Engine::AnimationCurve::Linear(0, 1, 1, 1);
  float size = 3;  ///< the hole's largest scale
  Engine::Handle<Engine::Collider2D> box;
  Engine::Handle<SfxRap> audioHole;
  float endDur = 0;  ///< game time at which the pull ends

 private:
  Engine::Routine Run();
};

}  // namespace Game::StageE
