// Whole stage-A battles, headless, in the battle scene as it is built for the game: the stage
// loader copies the stage, the walk-in brings hero and boss in, and scripted taps play. One
// player dodges and strikes to a win; another gives up once it has seen every attack and loses.

#include <cmath>
#include <vector>

#include "StageAFixture.h"
#include "battle/ui/LoseCover.h"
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
    EnterBattleScene(hp);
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

  /// The safest tappable point, or none.
  bool SafeSpot(Vec2& out) {
    return BestSpot(
        [&](Vec2 p) {
          float toBoss = Vec2::Distance(p, boss->Position());
          // Safe, and not too far to come back and strike.
          return Danger(p) * 10 + std::fabs(toBoss - 4.5f) * 0.2f + Vec2::Distance(p, hero->Position()) * 0.02f;
        },
        out);
  }

  /// One turn of the player: dodge what threatens, otherwise strike while it is safe to.
  void Turn() {
    if (Is(boss->action.Get(), boss->dashAttack)) {
      if (dashSeen < 0) dashSeen = Engine::Time::time();
    } else {
      dashSeen = -1;
    }
    if (hub->battleState != BattleState::Play || hero->isTeleport || hero->isHit) return Frames(1);
    Vec2 at = hero->Position();
    if (Danger(at) > 0) {
      Vec2 spot;
      if (!hero->isAttack && !hero->emptyMp && hud->heroMp->current > 0 && SafeSpot(spot) && Danger(spot) < Danger(at)) {
        TapWorld(spot);
        return;
      }
      return Frames(1);  // the strike must end before the next teleport
    }
    // Strike only while the boss stands still and the spot beside it is safe.
    Vec2 aim = boss->AttackPosition();
    Vec2 beside = aim + (at - aim).Normalized() * 1.5f;
    bool still = !boss->coMove.IsRunning() && !boss->body->isJump && !boss->dashAttack->co.IsRunning();
    bool calm = still && Danger(beside) == 0;
    if (calm && Tappable(aim)) return TapWorld(aim);
    Frames(1);
  }

  /// Which of the boss's actions have acted so far; the lava action counts once it opened a pit.
  void WatchAll(std::vector<bool>& acted) const {
    Watch(acted);
    if (A::LavaAttack* lava = boss->lavaAttack.Get(); lava->index > 0) acted[6] = true;
  }

  float dashSeen = -1;  // when the current dash's wind-up was first seen
};

TEST_F(BattleTest, ScriptedTapsBeatTheBossAfterEveryOneOfItsAttacks) {
  data->player.atk = 4;  // a hero with a few attack upgrades: 16 a blow
  Enter(12);
  std::vector<bool> acted(7, false);
  Engine::Handle<A::Boss> target = boss;
  for (int turn = 0; turn < 60 * 60 * 12 && target && !target->isDead && !hero->isDead; ++turn) {
    Turn();
    WatchAll(acted);
  }
  ASSERT_TRUE(target);
  ASSERT_TRUE(target->isDead) << "the boss still had " << hud->bossHp->current << " hit points";
  float blow = Engine::Time::time();
  EXPECT_EQ(hub->battleState, BattleState::Win);
  EXPECT_FALSE(hero->isDead);
  EXPECT_EQ(hud->bossHp->current, 0);
  for (size_t i = 0; i < 7; ++i) EXPECT_TRUE(acted[i]) << "action " << i << " never acted";
  EXPECT_EQ(boss->lavaAttack->index, 4) << "all four pits were opened on the way down";
  EXPECT_GT(CountLogged("Boss.ActionEnd"), 10);

  // The death sequence, then the win: the next stage, the exit door.
  EXPECT_EQ(data->nextStage, Game::BattleStage::A);
  ASSERT_TRUE(Until([&] { return data->nextStage == Game::BattleStage::B; }, 8));
  EXPECT_NEAR(Engine::Time::time() - blow, 6.4f, 0.15f);
  EXPECT_FALSE(hub->battleStart);
}

TEST_F(BattleTest, AHeroWhoStopsPlayingIsBeatenAndTheLoseScreenComes) {
  Enter(8);
  std::vector<bool> acted(7, false);
  Engine::Handle<Game::MyHero::Hero> player = hero;
  // It plays well until it has seen every attack, then it stands and waits.
  for (int turn = 0; turn < 60 * 60 * 8 && player && !player->isDead && boss && !boss->isDead; ++turn) {
    if (All(acted)) Frames(1);
    else Turn();
    WatchAll(acted);
  }
  ASSERT_TRUE(player);
  ASSERT_TRUE(player->isDead) << "the hero survived";
  for (size_t i = 0; i < 7; ++i) EXPECT_TRUE(acted[i]) << "action " << i << " never acted";
  EXPECT_EQ(hub->battleState, BattleState::Lose);
  EXPECT_FALSE(boss->isDead);
  EXPECT_GT(hud->bossHp->current, 0);
  // Nothing more is scheduled against a dead hero.
  Seconds(1);
  EXPECT_EQ(boss->NextAction(), nullptr);

  // The lose sequence shows the lose screen behind its wipe.
  Game::Stage* s = Game::Control::Stage();
  ASSERT_TRUE(Until([&] { return s->lose && s->lose->activeSelf(); }, 6));
  EXPECT_FALSE(s->battle->activeSelf());
  EXPECT_NE(s->lose->GetComponent<Game::LoseCover>(), nullptr);
}

}  // namespace
}  // namespace StageATest
