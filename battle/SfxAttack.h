#pragma once
// The sound receiver of the hero's strike animation.

#include "engine/audio/AudioClip.h"
#include "foundation/Sfx.h"

namespace Game::MyHero::Sfx {

class SfxAttack : public ::Sfx {
  ENGINE_COMPONENT(SfxAttack)

  /// Animation events: a strike step, a blow that landed, the hero hurt.
  void Attack(int step);
  void HitBoss();
  void Hurt();

  /// Makes Attack, HitBoss and Hurt reachable from the strike animation.
  void Awake() override;

  Engine::AudioClipPtr spear, hit, hurt;
};

}  // namespace Game::MyHero::Sfx
