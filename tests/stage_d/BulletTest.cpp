// The bat lord's bullets: the four patterns of AttackB, the bullets' flight and hits, and the
// square outside which they are removed.

#include <cmath>
#include <vector>

#include "StageDFixture.h"
#include "battle/KnockBack.h"
#include "battle/ui/HeroHp.h"
#include "stages/stage_d/AttackB.h"
#include "stages/stage_d/Bullet.h"
#include "stages/stage_d/BulletWorld.h"

namespace StageDTest {
namespace {

using Engine::Vec2;
namespace D = Game::StageD;

// A bullet as it was when first seen. The values are copied because the bullet itself flies on,
// and its position would no longer show where it was fired.
struct Shot {
  float time;
  Vec2 from, direction;
  float speed;
};

// Keeps the hero 30 units below the centre and widens the removal limit to 1000, so that bullets
// neither hit nor leave the list while a pattern is counted.
class BulletTest : public StageDFixture {
 protected:
  void SetUp() override {
    StageDFixture::SetUp();
    MakeFight({0, 3}, {0, -30});  // the hero far out of the way
    attack = boss->GetComponent<D::AttackB>();
    boss->bulletWorld->outside = 1000;  // every bullet stays to be counted
  }

  /// Runs `mode` to its end, recording each bullet as it appears.
  std::vector<Shot> Run(Engine::Routine mode, float limit = 20) {
    std::vector<Shot> shots;
    // Index of the first bullet not yet recorded. This works only while the list does nothing but
    // grow, which is why callers clear it between runs, never during one.
    size_t seen = 0;
    Engine::RoutineHandle h = attack->StartCoroutine(std::move(mode));
    auto take = [&] {
      auto& list = boss->bulletWorld->bullets;
      for (; seen < list.size(); ++seen) {
        D::Bullet* b = list[seen].Get();
        Engine::Vec3 p = b->transform()->position();
        shots.push_back({Engine::Time::time(), {p.x, p.y}, b->direction, b->speed});
      }
    };
    // Bullets fired before the routine's first wait exist as soon as StartCoroutine returns.
    // Recording them here gives them the starting time rather than that of the next frame.
    take();
    for (int i = 0; i < static_cast<int>(limit / kFrame) && h.IsRunning(); ++i) {
      Frames(1);
      take();
    }
    // Keeps watching for half a second after the routine, so a bullet that appears late is counted
    // too and makes a size check fail.
    Seconds(0.5f);
    take();
    EXPECT_FALSE(h.IsRunning());
    return shots;
  }

  D::AttackB* attack = nullptr;
};

TEST_F(BulletTest, ModeAOrbitsFiring26BulletsAtTheCentreAnd37WhenCrazy) {
  for (bool crazy : {false, true}) {
    boss->crazy = crazy;
    std::vector<Shot> shots = Run(attack->ModeA());
    EXPECT_EQ(shots.size(), crazy ? 37u : 26u) << "crazy " << crazy;
    for (const Shot& s : shots) {
      EXPECT_NEAR(s.direction.Magnitude(), 1, 1e-4f);
      // A dot product above 0.9 allows about 26 degrees off the exact line to the origin.
      EXPECT_GT(Vec2::Dot(s.direction, (-s.from).Normalized()), 0.9f) << "aimed at the centre";
    }
    // Run counts from index 0 each time, so bullets left from this pass would be recorded again in
    // the next.
    boss->bulletWorld->bullets.clear();
  }
}

/// Modes B and C: 16 volleys of `count` bullets, the i-th of a volley 1.5 i faster.
void ExpectSweep(const std::vector<Shot>& shots, int count, bool vertical) {
  // Sixteen volleys make 16 shots, or 48 when crazy. They have 15 gaps of 0.2 s between them,
  // which gives the 3 s checked at the end.
  ASSERT_EQ(shots.size(), static_cast<size_t>(16 * count));
  for (size_t i = 0; i < shots.size(); ++i) {
    const Shot& s = shots[i];
    // Place within the volley. With three bullets the speeds are 5, 6.5 and 8, so a volley spreads
    // out along its heading.
    int k = static_cast<int>(i) % count;
    EXPECT_FLOAT_EQ(s.speed, 5 + 1.5f * static_cast<float>(k)) << "bullet " << i;
    if (vertical) EXPECT_TRUE(s.direction == Vec2::Up() || s.direction == Vec2::Down());
    else EXPECT_TRUE(s.direction == Vec2::Left() || s.direction == Vec2::Right());
    EXPECT_EQ(s.direction, shots[0].direction) << "one heading for the whole sweep";
  }
  // 0.2 s apart over 3 s.
  EXPECT_NEAR(shots.back().time - shots.front().time, 3, 0.05f);
}

TEST_F(BulletTest, ModesBAndCSweepWithSixteenVolleysOfOneOrThreeWhenCrazy) {
  for (bool crazy : {false, true}) {
    boss->crazy = crazy;
    ExpectSweep(Run(attack->ModeB()), crazy ? 3 : 1, true);
    boss->bulletWorld->bullets.clear();
    ExpectSweep(Run(attack->ModeC()), crazy ? 3 : 1, false);
    boss->bulletWorld->bullets.clear();
  }
  EXPECT_FALSE(boss->isFixFace) << "mode C fixes the facing only while it sweeps";
}

TEST_F(BulletTest, ModeDFiresTurningRingsOfTwelve) {
  struct Case {
    bool crazy;
    int layers;
    float step, wait;
  };
  // The step is how many degrees each ring is turned from the one before, and the wait is the time
  // between rings. When crazy, bullet 3 of layer 2 heads to 30 x 3 + 8 x 2 = 106 degrees.
  for (Case c : {Case{false, 6, 5, 0.2f}, Case{true, 8, 8, 0.15f}}) {
    boss->crazy = c.crazy;
    std::vector<Shot> shots = Run(attack->ModeD());
    ASSERT_EQ(shots.size(), static_cast<size_t>(12 * c.layers));
    for (int layer = 0; layer < c.layers; ++layer) {
      const Shot& first = shots[static_cast<size_t>(12 * layer)];
      EXPECT_NEAR(first.time - shots[0].time, c.wait * static_cast<float>(layer), 0.02f) << "layer " << layer;
      for (int k = 0; k < 12; ++k) {
        const Shot& s = shots[static_cast<size_t>(12 * layer + k)];
        float want = 30.f * static_cast<float>(k) + c.step * static_cast<float>(layer);
        float got = std::atan2(s.direction.y, s.direction.x) * Engine::Mathf::Rad2Deg;
        // atan2 gives angles from -180 to 180, while the wanted angle can pass 360, as in 330 + 56
        // = 386. DeltaAngle compares them modulo a full turn.
        EXPECT_NEAR(Engine::Mathf::DeltaAngle(got, want), 0, 0.01f) << "layer " << layer << " bullet " << k;
        EXPECT_EQ(s.time, first.time) << "a ring goes out at once";
      }
    }
    boss->bulletWorld->bullets.clear();
  }
}

// The limit applies to each axis and includes the edge. A bullet at (-20, 20) is about 28.3 units
// from the centre and stays, while one at (20.01, 0) goes.
TEST_F(BulletTest, BulletsAreRemovedOnlyBeyondTwentyUnits) {
  boss->bulletWorld->outside = 20;
  struct Case {
    Vec2 at;
    bool kept;
  };
  const Case cases[] = {{{20, 0}, true}, {{-20, 20}, true}, {{20.01f, 0}, false}, {{0, -20.5f}, false}, {{3, 4}, true}};
  std::vector<Engine::Handle<D::Bullet>> made;
  for (const Case& c : cases) {
    D::Bullet* b = boss->MakeBullet();
    // Without speed the bullets stay exactly where they are put, so the frames that follow cannot
    // carry one over the limit.
    b->speed = 0;
    b->transform()->SetPosition({c.at.x, c.at.y, 0});
    made.emplace_back(b);
  }
  Frames(2);
  for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(bool(made[i]), cases[i].kept) << "bullet at " << cases[i].at.x << ", " << cases[i].at.y;
  EXPECT_EQ(boss->bulletWorld->bullets.size(), 3u);
}

TEST_F(BulletTest, ABulletHurtsTheHeroItTouchesWithAHitStopAndFliesOn) {
  hero->SetPosition({4, -4});
  Frames(1);
  int hp = hud->heroHp->current;
  // The bullet starts one unit above the hero and falls at 6 units a second, so it arrives well
  // within the second allowed.
  D::Bullet* b = boss->MakeBullet();
  b->transform()->SetPosition({4, -3});
  b->direction = Vec2::Down();
  b->speed = 6;
  Engine::Handle<D::Bullet> bullet = b;
  ASSERT_TRUE(Until([&] { return hud->heroHp->current < hp; }, 1));
  EXPECT_EQ(hud->heroHp->current, hp - 1);
  EXPECT_TRUE(Game::TimeScale::InHitStop());
  auto* knock = hero->GetComponent<KnockBack>();
  ASSERT_NE(knock, nullptr);
  // The push follows the bullet's own heading.
  EXPECT_EQ(knock->direction, Vec2::Down());
  Seconds(0.5f);
  EXPECT_TRUE(bullet) << "it is not removed by the hit";
  EXPECT_EQ(hud->heroHp->current, hp - 1) << "the hero's invulnerability keeps it from hurting twice";
}

}  // namespace
}  // namespace StageDTest
