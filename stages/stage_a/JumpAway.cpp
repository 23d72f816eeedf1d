#include "stages/stage_a/JumpAway.h"

#include "battle/Hero.h"
#include "foundation/Extensions.h"

namespace Game::StageA {

using Engine::Vec2;
using P = RoleAction::Placement;

void JumpAway::Act() {
  BossAction::Act();
  coAct = StartCoroutine(Run());
}

Engine::Routine JumpAway::Run() {
  Boss* b = boss.Get();
  if (!b) co_return;
  Vec2 target = WhereToJump();
  Engine::Routine face = FaceTo((target - b->Position()).Normalized());
  co_yield std::move(face);
  Engine::Routine jump = JumpTo(target);
  co_yield std::move(jump);
  co_yield Engine::WaitForSeconds{attackFreeze};
  ActionEnd(false);
}

Vec2 JumpAway::WhereToJump() const {
  Boss* b = boss.Get();
  if (!b) return {};
  MyHero::Hero* h = hero.Get();
  Vec2 from = b->Position();
  return from + JumpVector(from, h ? h->Position() : Vec2::Zero()) * b->jumpMax;
}

Vec2 JumpAway::JumpVector(Vec2 boss, Vec2 hero) {
  P qb = Where(boss);
  P qh = Where(hero);
  Vec2 n = (boss - hero).Normalized();

  if (qb == qh) {
    // Straight away from the hero while that points inward on both axes, otherwise a fixed
    // inward vector (diagonals are left unnormalised on purpose: two hops).
    switch (qb) {
      case P::TopLeft:
        if (n.x >= 0 && n.y <= 0) return n;
        if (n.x < 0 && n.y <= 0) return {0, -1};
        if (n.x < 0) return {1, -1};
        return {1, 0};
      case P::TopRight:
        if (n.x <= 0 && n.y <= 0) return n;
        if (n.x <= 0) return {-1, 0};
        if (n.y <= 0) return {0, -1};
        return {-1, -1};
      case P::BottomLeft:
        if (n.x >= 0 && n.y >= 0) return n;
        if (n.x >= 0) return {1, 0};
        if (n.y < 0) return {1, 1};
        return {0, 1};
      case P::BottomRight:
        if (n.x <= 0 && n.y >= 0) return n;
        if (n.x <= 0) return {-1, 0};
        if (n.y < 0) return {-1, 1};
        return {0, 1};
    }
  }

  // Bit 0 is the right half, bit 1 the bottom half: one differing bit makes neighbours.
  int differ = static_cast<int>(qb) ^ static_cast<int>(qh);
  if (differ == 3) return n;

  // Neighbours: into the quadrant diagonally opposite the hero, along an axis turned at random.
  Vec2 axis;
  switch (qh) {
    case P::TopLeft: axis = qb == P::TopRight ? Vec2{0, -1} : Vec2{1, 0}; break;
    case P::TopRight: axis = qb == P::TopLeft ? Vec2{0, -1} : Vec2{-1, 0}; break;
    case P::BottomLeft: axis = qb == P::TopLeft ? Vec2{1, 0} : Vec2{0, 1}; break;
    case P::BottomRight: axis = qb == P::TopRight ? Vec2{-1, 0} : Vec2{0, 1}; break;
  }
  return Extensions::Rotate(axis, Engine::Random::Range(-45.f, 45.f));
}

}  // namespace Game::StageA
