// Whole stage-D battles, headless, in the battle scene as it is built for the game: the stage
// loader copies the stage, the walk-in brings hero and boss in through the fog, and scripted
// taps play: the player dodges and strikes to a win after the bat lord has shown every one of
// its actions. (A hero who stands still or stops playing is beaten in every stage:
// tests/battle/BeatenHeroTest.)

#include <algorithm>
#include <cmath>
#include <vector>

#include "StageDFixture.h"
#include "battle/ui/HeroHp.h"
#include "battle/ui/HeroMp.h"
#include "battle/ui/StageUI.h"
#include "engine/render/PostProcess.h"
#include "foundation/BossHp.h"
#include "stages/stage_d/AttackA.h"
#include "stages/stage_d/Beam.h"
#include "stages/stage_d/Bullet.h"
#include "stages/stage_d/BulletWorld.h"
#include "stages/stage_d/FlyThrough.h"
#include "stages/stage_d/Mine.h"

namespace StageDTest {
namespace {

using Engine::Vec2;
using Game::BattleState;
namespace D = Game::StageD;

Vec2 Flat(Engine::Vec3 v) { return {v.x, v.y}; }

class BattleTest : public StageDFixture {
 protected:
  /// The game's own battle scene, with a hero of `hp` hit points.
  void Enter(int hp) {
    EnterBattle(hp);
    boss = dynamic_cast<D::Boss*>(Game::Control::Boss());
    ASSERT_NE(boss, nullptr);
  }

  /// How threatened a point is now: 0 when safe.
  float Danger(Vec2 p) {
    float danger = 0;
    for (const auto& h : boss->bulletWorld->bullets) {
      D::Bullet* b = h.Get();
      if (!b) continue;
      Vec2 at = Flat(b->transform()->position());
      // Where it will pass within the next second.
      float t = Engine::Mathf::Clamp(Vec2::Dot(p - at, b->direction), 0.f, b->speed);
      if (Vec2::Distance(at + b->direction * t, p) < 1.2f) danger += 1;
    }
    for (const auto& h : boss->batsWorld->bats) {
      D::Bat* bat = h.Get();
      if (!bat) continue;
      float d = Vec2::Distance(bat->Position(), p);
      if (bat->couldHit && d < 2.2f) danger += 1;
      // A bat chasing the hero dashes once it is near.
      if (bat->flyThrough->enabled() && !bat->flyThrough->isDash && d < 3) danger += 1;
    }
    for (D::Beam* beam : Under<D::Beam>()) {
      Vec2 o = Flat(beam->transform()->position());
      float along = Vec2::Dot(p - o, beam->direction);
      if (along > -1 && std::fabs((p - o).x * beam->direction.y - (p - o).y * beam->direction.x) < 1.4f) danger += 2;
    }
    for (D::Mine* mine : Under<D::Mine>())
      if (Vec2::Distance(Flat(mine->transform()->position()), p) < 1.8f) danger += 1;
    return danger;
  }

  /// One turn of the player: dodge what threatens, otherwise strike when `strike` and the boss
  /// can be targeted.
  void Turn(bool strike) {
    PlayTurn([this](Vec2 p) { return Danger(p); }, 3.5f, strike && boss->CouldAttack());
  }

  /// Which of the boss's actions have acted so far.
  void Watch(std::vector<bool>& acted) const {
    for (size_t i = 0; i < acted.size() && i < boss->actions.size(); ++i)
      if (Game::EnemyAction* a = boss->actions[i].Get(); a && !a->isReady) acted[i] = true;
  }
  static bool All(const std::vector<bool>& acted) {
    return std::all_of(acted.begin(), acted.end(), [](bool b) { return b; });
  }
};

TEST_F(BattleTest, ScriptedTapsBeatTheBatLordAfterEveryOneOfItsActions) {
  data->player.atk = 4;  // a hero with a few attack upgrades
  Enter(20);
  std::vector<bool> acted(6, false);
  Engine::Handle<D::Boss> target = boss;
  for (int turn = 0; turn < 60 * 60 * 15 && target && !target->isDead && !hero->isDead; ++turn) {
    // The last blows wait until every action has been seen.
    bool strike = All(acted) || hud->bossHp->Percent() > 0.25f;
    Turn(strike);
    Watch(acted);
  }
  ASSERT_NO_FATAL_FAILURE(ExpectWonHavingSeen(target.Get(), acted));
  float blow = Engine::Time::time();
  EXPECT_EQ(hud->bossHp->current, 0);
  EXPECT_GE(boss->batsWorld->Count(), 3) << "the summoned bats stay";
  EXPECT_NEAR(hub->fogs->density, 0.36f, 1e-4f) << "the fog stays";

  // The death sequence, then the win: the next stage.
  ASSERT_TRUE(Until([&] { return data->nextStage == Game::BattleStage::E; }, 8));
  EXPECT_NEAR(Engine::Time::time() - blow, 4.9f, 0.15f);
}

TEST_F(BattleTest, WithTheChainLockFiredMidActionScriptedTapsStillBeatTheBatLord) {
  data->player.atk = 4;
  CarryChainLock(60);
  Enter(20);
  std::vector<bool> acted(6, false);
  Engine::Handle<D::Boss> target = boss;
  int locks = 0, doubled = 0;
  for (int turn = 0; turn < 60 * 60 * 15 && target && !target->isDead && !hero->isDead; ++turn) {
    if (ChainNow()) ++locks;
    bool strike = All(acted) || hud->bossHp->Percent() > 0.25f;
    Turn(strike);
    Watch(acted);
    if (SequencesRunning() > 1) ++doubled;
  }
  ASSERT_NO_FATAL_FAILURE(ExpectWonHavingSeen(target.Get(), acted));
  EXPECT_GE(locks, 4);
  EXPECT_EQ(doubled, 0) << "frames with two actions at once";
  EXPECT_TRUE(Until([&] { return data->nextStage == Game::BattleStage::E; }, 8));
}

// ---- a hero who only dodges ----

class DodgingBattleTest : public BattleTest, public ::testing::WithParamInterface<int> {
 protected:
  /// A player who never strikes and keeps well away from every bat that chases it.
  void Dodge() {
    PlayTurn([this](Vec2 p) {
      float danger = Danger(p);
      for (const auto& h : boss->batsWorld->bats)
        if (D::Bat* bat = h.Get(); bat && bat->flyThrough->enabled() && !bat->flyThrough->isDash &&
                                   Vec2::Distance(bat->Position(), p) < 5)
          danger += 1;
      return danger;
    }, 3.5f, false);
  }
};

TEST_P(DodgingBattleTest, TheBatDashWaitsForEveryChaseAndNeverGivesUp) {
  Engine::Random::InitState(GetParam());
  Enter(30);
  Engine::Handle<Game::MyHero::Hero> player = hero;
  auto* dash = boss->GetComponent<D::AttackA>();
  int runs = dash->Runs();
  // Three minutes of play that never strikes: the bats chase a hero who keeps teleporting away.
  for (int turn = 0; turn < 60 * 180 && player && !player->isDead; ++turn) Dodge();
  EXPECT_GE(dash->Runs() - runs, 1) << "the bat dash ran; the hero " << (player && player->isDead ? "fell" : "lived");
  EXPECT_FALSE(Mentioned("gave up")) << "a wait gave up";
}

INSTANTIATE_TEST_SUITE_P(TenSeeds, DodgingBattleTest, ::testing::Range(1, 11));

}  // namespace
}  // namespace StageDTest
