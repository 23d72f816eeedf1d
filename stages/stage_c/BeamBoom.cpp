/*
 * Shows a warning mark, then a blast, and destroys its object once the blast's animation reports
 * its end. Run drives the steps, while the animator's events call OnBoomCheck for the hit and
 * OnBoomEnd to set the flag Run waits on.
 */
#include "stages/stage_c/BeamBoom.h"

#include "battle/Control.h"
#include "battle/EnemyAction.h"
#include "battle/Hero.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"

namespace Game::StageC {

namespace {
void Visible(const Engine::Handle<Engine::SpriteRenderer>& r, bool on) {
  if (Engine::SpriteRenderer* s = r.Get()) s->SetEnabled(on);
}
}  // namespace

void BeamBoom::Awake() {
  Engine::AnimationEvents::Register<BeamBoom>("OnBoomCheck", &BeamBoom::OnBoomCheck);
  Engine::AnimationEvents::Register<BeamBoom>("OnBoomEnd", &BeamBoom::OnBoomEnd);
}

void BeamBoom::Start() { StartCoroutine(Run()); }

Engine::Routine BeamBoom::Run() {
  // Both marks stay hidden during `delay`, so nothing shows before the warning begins.
  Visible(ready, false);
  Visible(boom, false);
  co_yield Engine::WaitForSeconds{delay};
  if (Engine::Animator* a = animator.Get()) a->SetBool("Active", true);
  Visible(ready, true);
  co_yield Engine::WaitForSeconds{rest};
  Engine::Animator* a = animator.Get();
  if (a) a->SetTrigger("Boom");
  Visible(ready, false);
  Visible(boom, true);
  // Without an animator no event can come: the blast tests once and goes.
  if (!a) {
    OnBoomCheck();
    booooom = true;
  }
  // Nothing else ends the wait, so the blast animation must carry the OnBoomEnd event.
  Engine::WaitUntil done{[this] { return booooom; }};
  co_yield std::move(done);
  Engine::Destroy(gameObject());
}

void BeamBoom::OnBoomCheck() {
  Engine::Collider2D* c = box.Get();
  if (!c) return;
  // The box is switched on just for the test and off right after, so one event gives one test of
  // the hero.
  c->gameObject()->SetActive(true);
  MyHero::Hero* hero = Control::Hero();
  Engine::Vec3 p = transform()->position();
  EnemyAction::Strike(hero, nullptr, c, 0.2f, EnemyAction::Away(hero, {p.x, p.y}), 0.4f);
  c->gameObject()->SetActive(false);
}

}  // namespace Game::StageC
