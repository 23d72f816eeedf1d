/*
 * Gives a spawned ring a short life and a hit test. Start begins the timer that removes the
 * object, while the ring's animation calls OnHammerHit, which enables the area just for the test.
 */
#include "stages/stage_b/HammerRing.h"

#include "battle/Control.h"
#include "battle/EnemyAction.h"
#include "battle/Hero.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animation.h"
#include "stages/stage_b/Boss.h"
#include "stages/stage_b/HammerAttack.h"

namespace Game::StageB {

using Engine::Vec2;

void HammerRing::Awake() { Engine::AnimationEvents::Register<HammerRing>("OnHammerHit", &HammerRing::OnHammerHit); }

void HammerRing::Start() { StartCoroutine(Life()); }

Engine::Routine HammerRing::Life() {
  co_yield Engine::WaitForSeconds{duration};
  if (Engine::Collider2D* a = area.Get()) a->SetEnabled(false);
  Engine::Destroy(gameObject());
}

void HammerRing::OnHammerHit() {
  Engine::Collider2D* a = area.Get();
  if (!a) return;
  a->SetEnabled(true);
  // The ring keeps no link to the boss that spawned it, so it asks the hub; the cast gives null
  // for any other kind of boss and the hit is then skipped.
  Boss* b = dynamic_cast<Boss*>(Control::Boss());
  MyHero::Hero* h = Control::Hero();
  if (b && h && h->Hit(b, a)) {
    HammerAttack* hammer = b->hammerAttack.Get();
    float force = hammer && hammer->isBig ? 0.7f : 0.4f;
    Engine::Vec3 c = a->bounds().center;
    EnemyAction::Blow(h, 0, (Vec2{c.x, c.y} - b->Position()).Normalized(), force);
  }
  a->SetEnabled(false);
}

}  // namespace Game::StageB
