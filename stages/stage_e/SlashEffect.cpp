#include "stages/stage_e/SlashEffect.h"

#include "battle/Control.h"
#include "battle/EnemyAction.h"
#include "battle/FrameAnimate.h"
#include "battle/Hero.h"
#include "engine/physics/Collider2D.h"
#include "stages/stage_e/AttackG.h"

namespace Game::StageE {

void SlashEffect::Start() { StartCoroutine(Run()); }

Engine::Routine SlashEffect::Run() {
  if (FrameAnimate* i = indicator.Get()) i->AwakeUp();
  co_yield Engine::WaitForSeconds{delay};
  if (FrameAnimate* i = indicator.Get()) i->gameObject()->SetActive(false);
  Engine::Handle<FrameAnimate> s = slash;
  if (s) s->AwakeUp();
  if (AttackG* g = attackG.Get()) g->SfxSlash();
  // The strike hurts at its first frame after the start; a missing animation strikes at once.
  Engine::WaitUntil struck{[s] { return !s || s->frame > 0; }};
  co_yield std::move(struck);
  if (Engine::Collider2D* area = box.Get()) {
    area->gameObject()->SetActive(true);
    MyHero::Hero* h = Control::Hero();
    if (h && h->Hit(nullptr, area)) EnemyAction::Blow(h, 0.2f, Engine::Random::insideUnitCircle(), 0.4f);
    area->gameObject()->SetActive(false);
  }
  // Gone 1 s after the strike's fifth frame; a strike with fewer frames goes 3 s after it began.
  float giveUp = Engine::Time::time() + 3;
  Engine::WaitWhile sweeping{[s, giveUp] { return s && s->frame < 5 && Engine::Time::time() < giveUp; }};
  co_yield std::move(sweeping);
  Engine::Destroy(gameObject(), 1);
}

}  // namespace Game::StageE
