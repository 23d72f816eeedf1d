/*
 * Links three named animation events to methods that each play one clip; Awake must run before the
 * animation raises them, and Attack ignores its step number.
 */
#include "battle/SfxAttack.h"

#include "engine/render/Animation.h"

namespace Game::MyHero::Sfx {

void SfxAttack::Awake() {
  ::Sfx::Awake();
  using Engine::AnimationEvents;
  AnimationEvents::Register<SfxAttack>("Attack", &SfxAttack::Attack);
  AnimationEvents::Register<SfxAttack>("HitBoss", &SfxAttack::HitBoss);
  AnimationEvents::Register<SfxAttack>("Hurt", &SfxAttack::Hurt);
}

void SfxAttack::Attack(int) { Play(spear); }

void SfxAttack::HitBoss() { Play(hit); }

void SfxAttack::Hurt() { Play(hurt); }

}  // namespace Game::MyHero::Sfx
