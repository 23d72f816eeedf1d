/*
 * Rings the boss with bombs in one of three layouts. Act draws the layout before Run starts, and
 * Run howls, places the bombs, waits out their countdown and ends the action. After each wait Run
 * checks the boss again, and without one it stops without calling ActionEnd.
 */
#include "stages/stage_a/NearExplosion.h"

#include "battle/Spawn.h"
#include "stages/stage_a/BossBody.h"
#include "stages/stage_a/BossSfx.h"

namespace Game::StageA {

NearExplosion::Figures NearExplosion::Choose(float first, float second) const {
  float both = IsCrazy() ? crazyAB : normalAB;
  if (first < both) return {true, true};
  if (second < 0.5f) return {true, false};
  return {false, true};
}

NearExplosion::Figures NearExplosion::Draw() const {
  float first = Engine::Random::value();
  float both = IsCrazy() ? crazyAB : normalAB;
  if (first < both) return {true, true};
  // Choose repeats the test on first, which has already failed, so only the second draw matters.
  // With the defaults that gives 0.1 both, 0.45 cross and 0.45 corners; enraged 0.3, 0.35 and
  // 0.35.
  return Choose(first, Engine::Random::value());
}

void NearExplosion::Act() {
  BossAction::Act();
  coAct = StartCoroutine(Run(Draw()));
}

Engine::Routine NearExplosion::Run(Figures figures) {
  Engine::Handle<Boss> self = boss;
  if (!self) co_return;
  if (BossBody* body = self->body.Get()) {
    body->Eyes(2.4f);
    body->AhWoo(true);
  }
  co_yield Engine::WaitForSeconds{0.25f};
  if (!self) co_return;

  Engine::Vec2 at = self->Position();
  for (size_t i = 0; i < place.size(); ++i)
    if (i < 4 ? figures.cross : figures.corners) SetBomb(at + place[i]);
  Spawn(prefabExplosion.Get(), Effects(), self->transform()->position(), {1, 1, 1}, "the burst of the bomb ring");
  // The bombs' own countdown.
  co_yield Engine::WaitForSeconds{bombCountB};
  if (!self) co_return;

  if (BossSfx* voice = self->sfx.Get()) voice->Play(clipExplosion);
  co_yield Engine::WaitForSeconds{attackFreeze};
  if (!self) co_return;
  if (BossBody* body = self->body.Get()) {
    body->Eyes(1.4f);
    body->AhWoo(false);
  }
  ActionEnd(false);
}

}  // namespace Game::StageA
