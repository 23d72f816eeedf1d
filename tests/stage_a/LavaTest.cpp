// The lava pit: the thresholds that open one, one per action, and a pit's course and burn.

#include "StageAFixture.h"
#include "battle/DodgeStars.h"
#include "battle/StageCamera.h"
#include "engine/physics/Collider2D.h"
#include "stages/stage_a/LavaAttack.h"
#include "stages/stage_a/LavaHole.h"

namespace StageATest {
namespace {

using Engine::Vec2;
namespace A = Game::StageA;

class LavaTest : public StageAFixture {
 protected:
  /// Sets the boss's hit points to `share` of their maximum and lets the lava action act;
  /// true when it began a pit (a pit's action runs on; a refused one ends at once, cancelled).
  bool ActAt(float share) {
    hud->bossHp->current = static_cast<int>(share * static_cast<float>(hud->bossHp->max) + 0.5f);
    int acts = boss->actCount;
    Force(boss->lavaAttack.Get());
    bool opened = boss->action.Get() == boss->lavaAttack.Get();
    if (opened) boss->ActionEnd(false);
    else EXPECT_EQ(boss->actCount, acts) << "a refused lava action does not count";
    return opened;
  }

  /// A fight at 70 % of the boss's hit points, run until its first pit burns.
  A::LavaHole* Burning() {
    MakeFight({0, 3}, {-8, -8});
    hud->bossHp->current = 420;
    Force(boss->lavaAttack.Get());
    A::LavaHole* pit = nullptr;
    Until(
        [&] {
          std::vector<A::LavaHole*> pits = Effects<A::LavaHole>();
          pit = pits.empty() ? nullptr : pits.front();
          return pit && pit->box->enabled();
        },
        10);
    return pit && pit->box->enabled() ? pit : nullptr;
  }
};

TEST_F(LavaTest, OpensAPitOnlyAtTheNextThresholdAndAnswersOneThresholdPerAction) {
  MakeFight({0, 3}, {0, -6});
  A::LavaAttack* lava = boss->lavaAttack.Get();
  struct Case {
    float share;
    bool opens;
    int index;  // the next threshold afterwards
  };
  const Case cases[] = {
      {1, false, 0},   {0.71f, false, 0}, {0.7f, true, 1},   {0.69f, false, 1}, {0.5f, true, 2},
      {0.45f, false, 2}, {0.3f, true, 3}, {0.2f, false, 3},  {0.15f, true, 4},  {0.05f, false, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ActAt(c.share), c.opens) << c.share;
    EXPECT_EQ(lava->index, c.index) << c.share;
  }

  // A single blow past several thresholds: one pit per lava action.
  lava->init();
  EXPECT_TRUE(ActAt(0.25f));
  EXPECT_TRUE(ActAt(0.25f));
  EXPECT_TRUE(ActAt(0.25f));
  EXPECT_FALSE(ActAt(0.25f));
  EXPECT_EQ(lava->index, 3);
  EXPECT_TRUE(lava->done[0] && lava->done[1] && lava->done[2] && !lava->done[3]);
}

TEST_F(LavaTest, APitCracksOpensBurnsAndDrainsThenTheActionEnds) {
  MakeFight({0, 3}, {-8, -8});
  hud->bossHp->current = 420;  // 70 %
  A::LavaAttack* lava = boss->lavaAttack.Get();
  Force(lava);
  Engine::Handle<A::LavaHole> pit;
  ASSERT_TRUE(Until(
      [&] {
        std::vector<A::LavaHole*> pits = Effects<A::LavaHole>();
        pit = pits.empty() ? nullptr : pits.front();
        return bool(pit);
      },
      5));
  float opened = Engine::Time::time();
  EXPECT_EQ(Game::StageCamera::Mode(), Game::StageCamera::ZoomMode::ZoomOut);
  float x = pit->transform()->localPosition().x;
  EXPECT_TRUE(x == -4 || x == 0 || x == 4) << x;
  EXPECT_NEAR(boss->Position().x, x * 1.25f, 0.1f) << "the boss stands at its side's point";

  float burning = 0;
  bool shadowDuringBurn = false;
  bool posed = false;
  ASSERT_TRUE(Until(
      [&] {
        if (!pit || !pit->enabled()) return true;
        posed = posed || boss->body->animator->GetInteger("Mode") == 4;
        if (pit->box->enabled()) {
          burning += kFrame;
          shadowDuringBurn = shadowDuringBurn || boss->body->shadow->gameObject()->activeSelf();
        }
        return false;
      },
      10));
  // About 8.4 s: each of its waits and tweens ends on a frame boundary.
  EXPECT_NEAR(Engine::Time::time() - opened, 8.4f, 0.25f) << "the pit's whole course";
  EXPECT_NEAR(burning, 1.75f, 0.1f);
  EXPECT_TRUE(posed);
  EXPECT_FALSE(shadowDuringBurn) << "the shadow hides while the lava is up";
  EXPECT_TRUE(boss->body->shadow->gameObject()->activeSelf());
  EXPECT_EQ(boss->body->animator->GetInteger("Mode"), 0);
  EXPECT_EQ(boss->body->animator->GetInteger("Step"), 0);

  ASSERT_TRUE(Until([&] { return boss->action.Get() == nullptr; }, 2));
  EXPECT_NEAR(Engine::Time::time() - opened, 8.4f + lava->attackFreeze, 0.3f);
  EXPECT_FALSE(pit) << "the action removed the pit";
  EXPECT_EQ(Game::StageCamera::Mode(), Game::StageCamera::ZoomMode::Normal);
  EXPECT_EQ(boss->actCount, 1);
}

TEST_F(LavaTest, TheLavaBurnsAHeroStandingInIt) {
  A::LavaHole* pit = Burning();
  ASSERT_NE(pit, nullptr);
  hero->SetPosition(pit->transform()->position());
  int hp = hud->heroHp->current;
  Seconds(0.6f);
  EXPECT_LT(hud->heroHp->current, hp);
  EXPECT_TRUE(hero->isHit) << "the burn's hurt reaction";
}

TEST_F(LavaTest, AHeroTeleportingOutOfTheLavaDodgesIt) {
  A::LavaHole* pit = Burning();
  ASSERT_NE(pit, nullptr);
  hero->SetPosition(pit->transform()->position());
  int hp = hud->heroHp->current;
  hero->MoveTo(Vec2{-8, -8});
  Seconds(0.6f);
  EXPECT_EQ(hud->heroHp->current, hp) << "hidden in the teleport";
  EXPECT_FALSE(hero->isHit);
  EXPECT_FALSE(Effects<DodgeStars>().empty()) << "a dodge";
}

}  // namespace
}  // namespace StageATest
