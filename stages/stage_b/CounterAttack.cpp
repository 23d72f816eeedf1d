/*
 * Holds a timed stance in which a strike is turned back on the striker. Run opens the stance and
 * waits on the body's isCounter flag; HitBack, called from outside the routine during that wait,
 * answers the strike, clears the flag and sets hasAttackBack, which sends Run into its answer
 * branch. With nothing caught, the animation event or the deadline ends the wait instead.
 */
#include "stages/stage_b/CounterAttack.h"

#include <memory>

#include "battle/Control.h"
#include "battle/Hero.h"
#include "engine/physics/BoxCollider2D.h"
#include "foundation/AlphaGroup.h"
#include "foundation/FrameRoutine.h"
#include "stages/stage_b/BossBody.h"

namespace Game::StageB {

using Dunek::Tavro::Routine::FrameRoutine;
using Engine::Vec2;

namespace {
void Show(Engine::Collider2D* c, bool v) {
  if (c) c->gameObject()->SetActive(v);
}
}  // namespace

void CounterAttack::Act() {
  BossAction::Act();
  if (!area || !back) {
    ActionEnd();
    return;
  }
  coAct = StartCoroutine(Run());
}

void CounterAttack::End() {
  BossAction::End();
  Show(area.Get(), false);
  Show(back.Get(), false);
}

Engine::Routine CounterAttack::Run() {
  Engine::WaitWhile chained = WaitChain();
  co_yield chained;
  if (!boss) co_return;
  Show(area.Get(), true);
  hasAttackBack = false;
  BodyMode(4);
  BodyStep(1);
  Engine::Handle<BossBody> body = boss->body;
  // Set here without waiting for the animation event, because the wait below would end at once on
  // a false flag.
  if (body) body->isCounter = true;
  float deadline = Engine::Time::time() + kStance;
  Engine::WaitWhile stance{[body, deadline] { return Engine::Time::time() < deadline && body && body->isCounter; }};
  co_yield stance;
  if (!boss) co_return;
  Show(area.Get(), false);
  if (hasAttackBack) {
    BodyStep(2);
    Control::Play(audioCounter);
    Control::Play(audioLaugh);
    co_yield Engine::WaitForSeconds{kAnswer};
    BodyMode(0);
  } else {
    // A stance that caught nothing goes idle first and then waits attackFreeze, while the answer
    // pose above is held for its full time.
    BodyMode(0);
    co_yield Engine::WaitForSeconds{attackFreeze};
  }
  ActionEnd();
}

bool CounterAttack::HitBack(Role* attacker, Engine::Collider2D* collider) {
  Engine::Collider2D* catchArea = area.Get();
  Boss* b = boss.Get();
  if (!collider || !b) return false;
  bool caught = catchArea && catchArea->Distance(collider).isOverlapped;
  if (!caught) {
    // One slot is enough, since only the number of contacts matters and not which collider is
    // touched.
    Engine::Collider2D* touching[1] = {nullptr};
    caught = collider->GetContacts(touching, 1) > 0;
  }
  if (!caught) return false;

  if (Engine::Collider2D* answer = back.Get()) {
    answer->gameObject()->SetActive(true);
    if (Engine::BoxCollider2D* box = attacker ? attacker->box.Get() : nullptr) {
      // Centres the answer on the striker's box so it can reach a striker standing anywhere; the
      // area keeps its own z.
      Engine::Vec3 at = box->bounds().center;
      answer->transform()->SetPosition({at.x, at.y, answer->transform()->position().z});
    }
    if (attacker) attacker->Hit(b, answer);
  }
  if (BossBody* body = b->body.Get()) body->Trigger("GotHit");
  StartCoroutine(Flash());
  if (MyHero::Hero* h = hero.Get()) Blow(h, 0, Away(h, b->Position()), 0.4f);
  Show(back.Get(), false);
  // This releases the wait in Run. hasAttackBack is set in the same call, so Run already sees it
  // when it resumes.
  if (BossBody* body = b->body.Get()) body->isCounter = false;
  hasAttackBack = true;
  return true;
}

Engine::Routine CounterAttack::Flash() {
  Engine::Handle<AlphaGroup> yellow = hitYellow;
  if (!yellow) co_return;
  auto in = std::make_shared<FrameRoutine>(0.15f, [yellow](float t) {
    if (AlphaGroup* a = yellow.Get()) a->Set(t);
  });
  co_yield in;
  auto out = std::make_shared<FrameRoutine>(0.15f, [yellow](float t) {
    if (AlphaGroup* a = yellow.Get()) a->Set(1 - t);
  });
  co_yield out;
  if (AlphaGroup* a = yellow.Get()) a->Set(0);
}

}  // namespace Game::StageB
