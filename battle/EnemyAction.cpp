/*
 * Keeps the books of a boss action's run: Act marks it busy, and End stops coAct, makes it ready
 * and counts the run. An action finishes itself through EndTurn, which goes by way of the boss.
 * The static helpers below deal with bounded waits and with hits on the hero.
 */
#include "battle/EnemyAction.h"

#include <memory>
#include <utility>

#include "battle/Boss.h"
#include "battle/Control.h"
#include "battle/Hero.h"
#include "engine/core/Core.h"

namespace Game {

void EnemyAction::Act() {
  RoleAction::Act();
  isReady = false;
}

void EnemyAction::End() {
  if (coAct) StopCoroutine(coAct);
  coAct = {};
  isReady = true;
  // Makes numbers taken during the run stale: a routine that captured 3 finds 4 here, so
  // IsCurrent(3) is false even if the same action is current again.
  ++runs;
}

void EnemyAction::StartSequence(Engine::Routine sequence) { coRun = StartCoroutine(std::move(sequence)); }

Boss* EnemyAction::Owner() const { return GetComponent<Boss>(); }

bool EnemyAction::IsCurrent() const {
  Boss* b = Owner();
  return b && b->action.Get() == this;
}

bool EnemyAction::IsCurrent(int run) const { return run == runs && IsCurrent(); }

bool EnemyAction::EndTurn(bool cancel) {
  // An end that comes after the action was ended from outside is stale: it must not end (or
  // count) whatever the boss does by now.
  Boss* b = Owner();
  if (!b || b->action.Get() != this) return false;
  b->ActionEnd(cancel);
  return true;
}

Engine::WaitUntil EnemyAction::WaitAtMost(std::string what, std::function<bool()> done, float seconds) {
  // The deadline is fixed when the wait is built, so build it right where it is yielded.
  float giveUp = Engine::Time::time() + seconds;
  // Shared, so that copies of the predicate give the warning once between them.
  auto told = std::make_shared<bool>(false);
  return Engine::WaitUntil{[what = std::move(what), done = std::move(done), giveUp, told] {
    if (done && done()) return true;
    if (Engine::Time::time() < giveUp) return false;
    if (!*told) Engine::Debug::LogWarning(what + ": gave up waiting after a few seconds; the action goes on");
    *told = true;
    return true;
  }};
}

bool EnemyAction::Strike(MyHero::Hero* hero, Role* attacker, Engine::Collider2D* area, float lagPercent,
                         Engine::Vec2 direction, float force, float angle) {
  // Hit is asked last, and a refused hit brings neither hit-stop nor push.
  if (!hero || !area || !hero->Hit(attacker, area)) return false;
  Blow(hero, lagPercent, direction, force, angle);
  return true;
}

void EnemyAction::Blow(MyHero::Hero* hero, float lagPercent, Engine::Vec2 direction, float force, float angle) {
  Control::Lag(lagPercent, 0.1f);
  hero->KnockBack(direction, force, angle);
}

Engine::Vec2 EnemyAction::Away(const MyHero::Hero* hero, Engine::Vec2 from) {
  // A hero at (3, 4) seen from the origin gives (0.6, 0.8).
  return hero ? (hero->Position() - from).Normalized() : Engine::Vec2::Zero();
}

}  // namespace Game
