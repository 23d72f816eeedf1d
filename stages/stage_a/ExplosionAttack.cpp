/*
 * Places bombs for the boss's bomb actions, either at a given point or scattered around the hero.
 */
#include "stages/stage_a/ExplosionAttack.h"

#include "battle/Hero.h"
#include "battle/Spawn.h"
#include "stages/stage_a/Bomb.h"

namespace Game::StageA {

Bomb* ExplosionAttack::SetBomb(Engine::Vec2 position) {
  Engine::GameObject* copy = Spawn(prefabBoom.Get(), Effects(), position, {1.5f, 1.5f, 1.5f}, "the bomb");
  Bomb* bomb = copy ? copy->GetComponent<Bomb>() : nullptr;
  // With both bounds at 2.5 the draw is a fixed 2.5 seconds.
  if (bomb) bomb->countdown = Engine::Random::Range(bombCountA, bombCountB);
  return bomb;
}

Bomb* ExplosionAttack::BombNearHero(float attackNear) {
  Boss* b = boss.Get();
  MyHero::Hero* h = hero.Get();
  if (!b || !h || b->hasChain) return nullptr;
  // The offset is at most attackNear long; 0 puts the bomb right on the hero.
  return SetBomb(h->Position() + Engine::Random::insideUnitCircle() * attackNear);
}

}  // namespace Game::StageA
