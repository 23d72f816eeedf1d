/*
 * Hides the boss, moves it next to the hero and repeats until it is close enough or out of tries,
 * then slashes once. hideFromAttack stays set from the first vanish until the slash begins, so the
 * boss cannot be attacked during the tries between.
 */
#include "stages/stage_e/AttackE.h"

#include "battle/Control.h"
#include "battle/Hero.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "stages/stage_e/Spawn.h"

namespace Game::StageE {

using Engine::Vec2;

void AttackE::Act() {
  BossAction::Act();
  StartSequence(Run());
}

Engine::Routine AttackE::Run() {
  Engine::Handle<Boss> x = boss;
  if (!x) co_return;
  if (Chained()) co_yield WaitChain();
  BodyMode(5);
  BodyStep(1);
  co_yield Engine::WaitForSeconds{0.52f};
  co_yield Engine::WaitForSeconds{wait1 * timeMultiple};

  // Enraged, the loop makes up to three tries and stops early once the hero is within 1.01 and not
  // hidden; otherwise m = 1 ends it after the first.
  int m = x->crazy ? 3 : 1;
  k = 0;
  for (;;) {
    // Vanish.
    if (Chained()) co_yield WaitChain();
    if (!x) co_return;
    BodyStep(2);
    k += 1;
    x->hideFromAttack = true;
    co_yield Engine::WaitForSeconds{0.28f};
    co_yield Engine::WaitForSeconds{wait2 * timeMultiple};
    // The boss may have been destroyed during the waits, so the handle is tested again before it
    // is used.
    if (!x) co_return;
    // Reappear beside the hero, on a random side.
    x->SetPosition(NearHero(false));
    FaceHero();
    BodyStep(3);
    co_yield Engine::WaitForSeconds{0.28f};
    if (!x) co_return;
    MyHero::Hero* h = hero.Get();
    bool within = h && !h->isHidden && Vec2::Distance(h->Position(), x->Position()) <= 1.01f;
    if (within || k >= m) break;
  }

  // The slash.
  if (Chained()) co_yield WaitChain();
  if (!x) co_return;
  BodyStep(4);
  x->hideFromAttack = false;
  Control::Play(audioSlash);
  if (Engine::SpriteRenderer* body = x->body.Get())
    SpawnFrom(x->store.Get(), "EffectE", Effects(), x->Position(), body->transform()->lossyScale());
  // The area is on just for this one Strike call, so the slash tests for a hit a single time, at
  // the moment it starts.
  if (Engine::Collider2D* area = box.Get()) {
    area->gameObject()->SetActive(true);
    Strike(hero.Get(), x.Get(), area, 0, ToHero(), 0.4f);
    area->gameObject()->SetActive(false);
  }
  co_yield Engine::WaitForSeconds{0.6f};
  if (Chained()) co_yield WaitChain();
  BodyStep(5);
  co_yield Engine::WaitForSeconds{0.52f};
  if (Chained()) co_yield WaitChain();
  {
    Engine::Routine step = CommonEnd();
    co_yield std::move(step);
  }
}

}  // namespace Game::StageE
