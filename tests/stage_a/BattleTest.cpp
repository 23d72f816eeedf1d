// Whole stage-A battles, headless, in the battle scene as it is built for the game: the stage
// loader copies the stage, the walk-in brings hero and boss in, and scripted taps play: the
// player dodges and strikes to a win. (A hero who stands still or stops playing is beaten in every
// stage: tests/battle/BeatenHeroTest.)

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "StageAFixture.h"
#include "engine/physics/Collider2D.h"
#include "stages/stage_a/Bomb.h"
#include "stages/stage_a/ClawAttack.h"
#include "stages/stage_a/DashAttack.h"
#include "stages/stage_a/Fireball.h"
#include "stages/stage_a/FireballAttack.h"
#include "stages/stage_a/JumpAway.h"
#include "stages/stage_a/LavaAttack.h"
#include "stages/stage_a/LavaHole.h"
#include "stages/stage_a/NearExplosion.h"
#include "stages/stage_a/WideExplosion.h"

namespace StageATest {
namespace {

using Engine::Vec2;
using Game::BattleState;
namespace A = Game::StageA;

/// True when `a` is the action behind `h`.
template <class T>
bool Is(const Game::EnemyAction* a, const Engine::Handle<T>& h) {
  return a && a == static_cast<const Game::EnemyAction*>(h.Get());
}

class BattleTest : public StageAFixture {
 protected:
  /// The game's own battle scene, with a hero of `hp` hit points.
  void Enter(int hp) {
    EnterBattle(hp);
    boss = dynamic_cast<A::Boss*>(Game::Control::Boss());
    ASSERT_NE(boss, nullptr);
  }

  /// How threatened a point is now: 0 when safe.
  float Danger(Vec2 p) {
    float danger = 0;
    for (A::Bomb* b : Under<A::Bomb>())
      if (Vec2::Distance(b->transform()->position(), p) < 2.6f) danger += 1;
    for (A::Fireball* f : Under<A::Fireball>())
      if (f->couldDamage && Vec2::Distance(f->transform()->position(), p) < 3.5f) danger += 1;
    for (A::LavaHole* pit : Under<A::LavaHole>()) {
      Vec2 c = pit->transform()->position();
      if (std::fabs(p.x - c.x) < 4 && std::fabs(p.y - c.y) < 3.2f) danger += 2;
    }
    Game::EnemyAction* a = boss->action.Get();
    float toBoss = Vec2::Distance(boss->Position(), p);
    if (Is(a, boss->clawAttack) && toBoss < 7) danger += 1;
    if (Is(a, boss->nearExplosion) && toBoss < 5.5f) danger += 1;
    if (Is(a, boss->dashAttack)) {
      A::DashAttack* dash = boss->dashAttack.Get();
      // Away while the wind-up runs, so that the dash is launched at an empty spot; clear of the
      // boss while it dashes.
      if (!dash->co.IsRunning() && Engine::Time::time() - dashSeen > 0.35f) danger += 1;
      if (dash->co.IsRunning() && toBoss < 4) danger += 1;
    }
    if (Is(a, boss->fireball) && toBoss < 6) danger += 1;
    return danger;
  }

  /// One turn of the player: dodge what threatens, otherwise strike while the boss stands still.
  void Turn() {
    if (Is(boss->action.Get(), boss->dashAttack)) {
      if (dashSeen < 0) dashSeen = Engine::Time::time();
    } else {
      dashSeen = -1;
    }
    bool still = !boss->coMove.IsRunning() && !boss->body->isJump && !boss->dashAttack->co.IsRunning();
    PlayTurn([this](Vec2 p) { return Danger(p); }, 4.5f, still);
  }

  /// Which of the boss's actions have acted so far; the lava action counts once it opened a pit.
  void Watch(std::array<bool, 7>& acted) const {
    for (size_t i = 0; i < 7 && i < boss->actions.size(); ++i)
      if (Game::EnemyAction* a = boss->actions[i].Get(); a && !a->isReady) acted[i] = true;
    if (A::LavaAttack* lava = boss->lavaAttack.Get(); lava->index > 0) acted[6] = true;
  }

  float dashSeen = -1;  // when the current dash's wind-up was first seen
};

TEST_F(BattleTest, ScriptedTapsBeatTheBossAfterEveryOneOfItsAttacks) {
  data->player.atk = 4;  // a hero with a few attack upgrades: 16 a blow
  Enter(12);
  std::array<bool, 7> acted{};
  Engine::Handle<A::Boss> target = boss;
  for (int turn = 0; turn < 60 * 60 * 12 && target && !target->isDead && !hero->isDead; ++turn) {
    Turn();
    Watch(acted);
  }
  ASSERT_NO_FATAL_FAILURE(ExpectWonHavingSeen(target.Get(), acted));
  float blow = Engine::Time::time();
  EXPECT_EQ(hud->bossHp->current, 0);
  EXPECT_EQ(boss->lavaAttack->index, 4) << "all four pits were opened on the way down";
  EXPECT_GT(CountLogged("Boss.ActionEnd"), 10);

  // The death sequence, then the win: the next stage, the exit door.
  EXPECT_EQ(data->nextStage, Game::BattleStage::A);
  ASSERT_TRUE(Until([&] { return data->nextStage == Game::BattleStage::B; }, 8));
  EXPECT_NEAR(Engine::Time::time() - blow, 6.4f, 0.15f);
  EXPECT_FALSE(hub->battleStart);
}

TEST_F(BattleTest, WithTheChainLockFiredMidAttackScriptedTapsStillBeatTheBossOneAttackAtATime) {
  data->player.atk = 4;
  CarryChainLock(60);
  Enter(12);
  std::array<bool, 7> acted{};
  Engine::Handle<A::Boss> target = boss;
  int locks = 0, doubled = 0;
  for (int turn = 0; turn < 60 * 60 * 12 && target && !target->isDead && !hero->isDead; ++turn) {
    if (ChainNow()) ++locks;
    Turn();
    Watch(acted);
    if (SequencesRunning() > 1) ++doubled;
  }
  ASSERT_NO_FATAL_FAILURE(ExpectWonHavingSeen(target.Get(), acted));
  EXPECT_GE(locks, 4);
  EXPECT_EQ(doubled, 0) << "frames with two attacks at once";
  EXPECT_TRUE(Until([&] { return data->nextStage == Game::BattleStage::B; }, 8));
}

}  // namespace
}  // namespace StageATest
