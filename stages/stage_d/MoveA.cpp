/*
 * Carries the boss to a randomly picked anchor at flySpeed while swapping three body objects
 * according to where the hero stands. Act starts Run as the action's sequence. Run works through
 * handles and tests them again after waiting, because the boss, the hero or the action may be gone
 * by then.
 */
#include "stages/stage_d/MoveA.h"

#include <array>
#include <memory>

#include "foundation/FrameRoutine.h"
#include "stages/stage_d/BatFloat.h"

namespace Game::StageD {

using Engine::Vec2;

void MoveA::Act() {
  BossAction::Act();
  StartSequence(Run());
}

namespace {
void Show(const Engine::Handle<Engine::GameObject>& go, bool v) {
  if (Engine::GameObject* g = go.Get()) g->SetActive(v);
}
}  // namespace

Engine::Routine MoveA::Run() {
  Engine::Handle<Boss> b = boss;
  Engine::Handle<MoveA> self(this);
  if (!b) co_return;
  b->BodyMode(0);
  if (BatFloat* f = b->batFloat.Get()) f->SetEnabled(true);
  Vec2 a = b->Position();
  const std::array<Engine::Handle<Engine::Transform>, 9> anchors{b->center, b->top, b->topLeft, b->topRight, b->left,
                                                                 b->right, b->bottom, b->bottomLeft, b->bottomRight};
  Engine::Transform* pick = anchors[static_cast<size_t>(Engine::Random::Range(0, 9))].Get();
  // An unset anchor makes the current place the target, so the distance and the flight time are 0.
  Vec2 to = pick ? Vec2{pick->position().x, pick->position().y} : a;
  Show(bodyNormal, false);
  Show(bodyBack, false);
  Show(bodyFront, true);
  bool toLeft = to.x <= a.x;
  // A speed of 0 gives a flight of no duration instead of a division by zero.
  float time = b->flySpeed > 0 ? Vec2::Distance(a, to) / b->flySpeed : 0;
  Engine::Handle<MyHero::Hero> h = hero;
  auto flight = std::make_shared<Dunek::Tavro::Routine::FrameRoutine>(time, [b, self, h, a, to, toLeft](float t) {
    Boss* x = b.Get();
    MoveA* m = self.Get();
    if (!x || !m) return;
    x->SetPosition(Vec2::Lerp(a, to, t));
    // Worked out on each step, so the view can flip as the boss passes the hero: flying left at x
    // 3 with the hero at 5 shows the back. Without a hero both tests compare equal values and the
    // front shows.
    float hx = h ? h->Position().x : x->Position().x;
    bool front;
    if (toLeft) {
      x->FaceLeft();
      front = hx <= x->Position().x;
    } else {
      x->FaceRight();
      front = hx >= x->Position().x;
    }
    Show(m->bodyFront, front);
    Show(m->bodyBack, !front);
  });
  co_yield flight;
  if (!self) co_return;
  Show(bodyNormal, true);
  Show(bodyFront, false);
  Show(bodyBack, false);
  co_yield Engine::WaitForSeconds{attackFreeze};
  if (self) ActionEnd(false);
}

}  // namespace Game::StageD
