/*
 * Strings three slashes together, each a move to the hero, a turn and a body step, and closes with
 * a fourth body step. Act starts Run, which looks for a chain between stages, so a wait falls at a
 * boundary and not inside a slash. Effect is separate from that sequence and makes one slash copy
 * per call.
 */
#include "stages/stage_e/AttackA.h"

#include "engine/render/Renderer.h"
#include "stages/stage_e/EffectA.h"
#include "stages/stage_e/Spawn.h"

namespace Game::StageE {

void AttackA::Act() {
  BossAction::Act();
  StartSequence(Run());
}

EffectA* AttackA::Effect() {
  Boss* b = boss.Get();
  Engine::SpriteRenderer* body = b ? b->body.Get() : nullptr;
  if (!b || !body) return nullptr;
  Engine::GameObject* copy = SpawnFrom(b->store.Get(), "EffectA", Effects(), b->Position(), body->transform()->lossyScale());
  return copy ? copy->GetComponent<EffectA>() : nullptr;
}

Engine::Routine AttackA::Run() {
  Engine::Handle<Boss> b = boss;
  if (Chained()) co_yield WaitChain();
  BodyMode(1);
  {
    Engine::Routine step = MoveTo(NearHero(true));
    co_yield std::move(step);
  }
  if (Chained()) co_yield WaitChain();
  FaceHero();
  BodyStep(1);
  co_yield Engine::WaitForSeconds{0.6f};

  {
    // NearHero is asked again for each slash, so the boss follows a hero who moved during the last
    // one.
    Engine::Routine step = MoveTo(NearHero(true));
    co_yield std::move(step);
  }
  if (Chained()) co_yield WaitChain();
  FaceHero();
  BodyStep(2);
  co_yield Engine::WaitForSeconds{0.42f};

  {
    Engine::Routine step = MoveTo(NearHero(true));
    co_yield std::move(step);
  }
  if (Chained()) co_yield WaitChain();
  FaceHero();
  BodyStep(3);
  co_yield Engine::WaitForSeconds{0.65f};

  if (Chained()) co_yield WaitChain();
  BodyStep(4);
  co_yield Engine::WaitForSeconds{0.52f};
  if (Chained()) co_yield WaitChain();
  // The boss may have gone during the waits.
  if (!b) co_return;
  {
    Engine::Routine step = CommonEnd();
    co_yield std::move(step);
  }
}

}  // namespace Game::StageE
