// How hard and which way each of the dog's blows throws the hero, and how long the world stands
// still for it: the shock rings, the dash, the counter's answer and the landing of the jump.

#include <functional>
#include <string>
#include <vector>

#include "StageBFixture.h"
#include "battle/KnockBack.h"
#include "battle/LandCrack.h"
#include "battle/TimeScale.h"
#include "stages/stage_b/CounterAttack.h"
#include "stages/stage_b/DashAttack.h"
#include "stages/stage_b/HammerAttack.h"
#include "stages/stage_b/HammerRing.h"
#include "stages/stage_b/JumpAttack.h"

namespace StageBTest {
namespace {

using Engine::Vec2;
namespace B = Game::StageB;

class KnockBackTest;

struct Blow {
  const char* id;
  std::function<Vec2(KnockBackTest&)> land;  ///< lands the blow; the direction it pushes along
  float force;
  float slowTo;  ///< the world's speed during the hit-stop
  float turnMin, turnMax;  ///< degrees the push may turn from that direction, counter-clockwise
};

class KnockBackTest : public StageBFixture, public ::testing::WithParamInterface<Blow> {
 public:
  void SetUp() override {
    StageBFixture::SetUp();
    data->maxHp = 12;
    data->currentHp = 12;
  }

  /// Runs frames until the hero has lost a hit point; false when it never does.
  bool UntilHurt(float seconds) {
    int hp = HeroHp();
    return Until([&] { return HeroHp() < hp; }, seconds);
  }

  /// One shock ring of the hammer (a big slam's when `big`) beside the hero. The ring pushes away
  /// from the dog, through the ring's centre.
  Vec2 Ring(bool big) {
    MakeDuel({0, 3}, {-2.4f, 3});
    dog->hammerAttack->isBig = big;
    dog->FaceLeft();
    dog->body->OnHammerHit();
    std::vector<B::HammerRing*> rings = Effects<B::HammerRing>();
    if (rings.size() != 1u) return {};
    Engine::Handle<B::HammerRing> ring = rings[0];
    if (!UntilHurt(1) || !ring) return {};
    Engine::Vec3 c = ring->area->bounds().center;
    return (Vec2{c.x, c.y} - dog->Position()).Normalized();
  }

  /// One slow dash along y = 2 through a hero standing at height `heroY`: the push goes from the
  /// dog to the hero.
  Vec2 Dash(float heroY) {
    MakeDuel({-6, 2}, {0, heroY});
    B::DashAttack* dash = dog->dashAttack.Get();
    dash->points = {{6, 2}};
    dash->count = 1;
    dash->waitReady = 0.1f;
    dash->veocity = 16;  // one unit a second: the hit frame's positions are the push's
    Force(dash);
    if (!UntilHurt(20)) return {};
    return (hero->Position() - dog->Position()).Normalized();
  }

  /// The counter stance of an expert run catching a strike: the answer pushes from the dog to
  /// the hero.
  Vec2 Counter() {
    data->ExpertMode = true;
    MakeDuel({0, 3}, {-2.5f, 3});
    B::CounterAttack* counter = dog->counterAttack.Get();
    if (!counter) return {};
    Force(counter);
    Seconds(0.5f);
    TapWorld(dog->AttackPosition());
    if (!UntilHurt(2)) return {};
    return (hero->Position() - dog->Position()).Normalized();
  }

  /// The jump landing on the hero: the push goes from the dog to its landing area.
  Vec2 Landing() {
    MakeDuel({0, 3}, {-3, -2});
    B::JumpAttack* jump = dog->jumpAttack.Get();
    Force(jump);
    if (!UntilHurt(5)) return {};
    Engine::Vec3 at = jump->landArea->transform()->position();
    return (Vec2{at.x, at.y} - dog->Position()).Normalized();
  }
};

TEST_P(KnockBackTest, TheBlowPushesWithItsOwnForceAngleAndHitStop) {
  const Blow& blow = GetParam();
  Vec2 along = blow.land(*this);
  ASSERT_NE(along, Vec2::Zero()) << "the blow never landed";
  auto* push = hero->GetComponent<::KnockBack>();
  ASSERT_NE(push, nullptr);
  EXPECT_FLOAT_EQ(push->force, blow.force);
  float turn = Vec2::SignedAngle(along, push->direction);
  EXPECT_GE(turn, blow.turnMin - 0.5f);
  EXPECT_LE(turn, blow.turnMax + 0.5f);
  EXPECT_TRUE(Game::TimeScale::InHitStop());
  EXPECT_NEAR(Game::TimeScale::Value(), blow.slowTo, 1e-4f);
  EXPECT_GT(hub->lagTime, 0);
  EXPECT_LE(hub->lagTime, 0.1f) << "a tenth of a second";
}

INSTANTIATE_TEST_SUITE_P(
    Blows, KnockBackTest,
    ::testing::Values(
        Blow{"Ring", [](KnockBackTest& t) { return t.Ring(false); }, 0.4f, 0, 0, 0},
        Blow{"BigSlamsRing", [](KnockBackTest& t) { return t.Ring(true); }, 0.7f, 0, 0, 0},
        // Pushed upward, the dash turns the push clockwise by up to 30 degrees; downward, the other way.
        Blow{"DashHeroAboveItsPath", [](KnockBackTest& t) { return t.Dash(3.4f); }, 0.6f, 0.2f, -30, 0},
        Blow{"DashHeroBelowItsPath", [](KnockBackTest& t) { return t.Dash(1.6f); }, 0.6f, 0.2f, 0, 30},
        Blow{"CountersAnswer", [](KnockBackTest& t) { return t.Counter(); }, 0.4f, 0, 0, 0},
        Blow{"Landing", [](KnockBackTest& t) { return t.Landing(); }, 0.4f, 0, 0, 0}),
    [](const ::testing::TestParamInfo<Blow>& info) { return std::string(info.param.id); });

}  // namespace
}  // namespace StageBTest
