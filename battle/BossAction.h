#pragma once
// An action with typed access to its stage's boss (T) and to the hero.

#include <cmath>

#include "battle/Control.h"
#include "battle/Hero.h"
#include "battle/EnemyAction.h"
#include "engine/core/Core.h"

namespace Game {

namespace MyHero {
class Hero;
}

template <class T>
class BossAction : public EnemyAction {
  ENGINE_ABSTRACT_COMPONENT(BossAction)

  void Act() override { EnemyAction::Act(); }
  /// Binds `boss` (the hub's boss when it is a T) and `hero`.
  void init() override {
    EnemyAction::init();
    boss = dynamic_cast<T*>(Control::Boss());
    hero = Control::Hero();
  }
  float GetChance() override { return EnemyAction::GetChance(); }
  void Update() override {}
  void End() override { EnemyAction::End(); }
  bool Check() override { return EnemyAction::Check(); }

  /// Turns the boss left or right toward `dir` and waits for the end of the frame; a direction
  /// within 80..100 degrees of the x axis (straight up or down) changes nothing and ends at once.
  virtual Engine::Routine FaceTo(Engine::Vec2 dir) {
    float angle = Engine::Vec2::Angle(Engine::Vec2::Right(), dir);
    if (angle >= 80 && angle <= 100) co_return;
    if (T* b = boss.Get()) {
      if (dir.x < 0) b->FaceLeft();
      else b->FaceRight();
    }
    co_yield Engine::WaitForEndOfFrame{};
  }

  /// The boss is enraged.
  bool IsCrazy() const {
    T* b = boss.Get();
    return b && b->crazy;
  }
  /// The quadrant of `p` around the world origin (x 0 counts as left, y 0 as bottom).
  static Placement Where(Engine::Vec2 p) {
    if (p.y > 0) return p.x <= 0 ? Placement::TopLeft : Placement::TopRight;
    return p.x <= 0 ? Placement::BottomLeft : Placement::BottomRight;
  }

  Engine::Handle<T> boss;
  Engine::Handle<MyHero::Hero> hero;
  float attackFreeze = 0;   ///< rest after the action, seconds
  float timeMultiple = 1;   ///< expert mode lowers it
};

}  // namespace Game
