/*
 * Drives the slamming paw by switching objects rather than animating them: Show raises it, Swing
 * swaps `up` for `down`, and Hide hands the place back to the resting paw. The box is off in the
 * raised and hidden states and goes on with a checked slam or BoxEnable.
 */
#include "stages/stage_c/HandA.h"

#include "battle/Boss.h"
#include "battle/Control.h"
#include "battle/EnemyAction.h"
#include "battle/Hero.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"

namespace Game::StageC {

namespace {
void On(const Engine::Handle<Engine::GameObject>& go, bool v) {
  if (Engine::GameObject* g = go.Get()) g->SetActive(v);
}
void BoxOn(const Engine::Handle<Engine::Collider2D>& box, bool v) {
  if (Engine::Collider2D* c = box.Get()) c->gameObject()->SetActive(v);
}
}  // namespace

void HandA::Show() {
  On(onTable, false);
  gameObject()->SetActive(true);
  On(up, true);
  On(down, false);
  BoxOn(box, false);
}

void HandA::Hide() {
  On(onTable, true);
  gameObject()->SetActive(false);
  BoxOn(box, false);
}

void HandA::Swing(bool checkHit) {
  On(up, false);
  On(down, true);
  Game::Boss* boss = Control::Boss();
  if (boss)
    if (Engine::Animator* a = boss->animator.Get()) a->SetTrigger("Swing");
  if (!checkHit) return;
  // The box goes on before its bounds are read for the push direction; Swing leaves it on, until
  // the next Show or Hide.
  BoxOn(box, true);
  Engine::Collider2D* c = box.Get();
  MyHero::Hero* hero = Control::Hero();
  if (c) EnemyAction::Strike(hero, boss, c, 0, EnemyAction::Away(hero, c->bounds().center), 0.4f);
}

void HandA::BoxEnable() {
  BoxOn(box, true);
  Engine::Debug::Log("BoxEnable");
}

}  // namespace Game::StageC
