/*
 * Drops bombs near the hero in one of two ways, chosen per action in Act. RunModeB fires counted
 * salvos through FrameB with a gap that the hero's movement can shorten, while RunModeC scatters
 * small groups until a timer runs out. Both rest for attackFreeze and then end the action.
 */
#include "stages/stage_a/WideExplosion.h"

#include "battle/Control.h"
#include "battle/Hero.h"
#include "services/state/GameData.h"
#include "stages/stage_a/BossBody.h"
#include "stages/stage_a/BossSfx.h"

namespace Game::StageA {

void WideExplosion::Act() {
  BossAction::Act();
  GameData* data = GameData::Share();
  // The random draw is made only in expert mode, because the conditions before it short-circuit.
  bool rain = data && data->ExpertMode && Engine::Random::value() < 0.35f;
  coAct = StartCoroutine(rain ? RunModeC() : RunModeB());
}

void WideExplosion::Stop() { ActionEnd(false); }

void WideExplosion::FrameB() {
  Boss* b = boss.Get();
  // A chained boss skips the bombs, but RunModeB still counts the salvo and waits its gap.
  if (!b || b->hasChain) return;
  for (int i = 0; i < numberEach; ++i) BombNearHero(attackNear);
}

Engine::Routine WideExplosion::RunModeB() {
  Engine::Debug::Log("A.WideExplosion.RunModeB");
  for (int i = 0; i < attackTimes; ++i) {
    FrameB();
    // A hero who teleports away draws the next salvo to the new spot at once.
    MyHero::Hero* h = hero.Get();
    Engine::Vec2 seen = h ? h->Position() : Engine::Vec2::Zero();
    float from = Engine::Time::time();
    while (Engine::Time::time() - from < everySecs) {
      co_yield Engine::WaitForSeconds{0.1f};
      h = hero.Get();
      // Distance is measured from the hero's place at the salvo and polled every 0.1 seconds. A
      // hero 0.4 away at the second poll brings the next salvo after about 0.2 seconds instead of
      // 0.5.
      if (h && Engine::Vec2::Distance(h->Position(), seen) >= 0.3f) break;
    }
  }
  co_yield Engine::WaitForSeconds{attackFreeze};
  ActionEnd(false);
}

Engine::Routine WideExplosion::RunModeC() {
  Engine::Debug::Log("A.WideExplosion.RunModeC");
  Engine::Handle<Boss> self = boss;
  if (!self) co_return;
  if (BossBody* body = self->body.Get()) body->AhWoo(true);
  if (BossSfx* voice = self->sfx.Get()) Control::Play(voice->ahWooLong);
  float end = Engine::Time::time() + 3;
  while (Engine::Time::time() < end) {
    int n = Engine::Random::Range(0, 3);
    for (int k = 0; k < n; ++k) {
      BombNearHero(attackNear);
      // Spreads a group over several frames, one bomb in each.
      co_yield nullptr;
    }
    co_yield Engine::WaitForSeconds{0.12f};
  }
  if (!self) co_return;
  if (BossBody* body = self->body.Get()) body->AhWoo(false);
  co_yield Engine::WaitForSeconds{attackFreeze};
  ActionEnd(false);
}

}  // namespace Game::StageA
