// The nail throw with its lightning, the floor's edges that keep the nails in, the bomb that
// nothing throws, and the walk toward the hero.

#include <cmath>
#include <vector>

#include "StageBFixture.h"
#include "engine/render/Renderer.h"
#include "stages/stage_b/DashAttack.h"
#include "stages/stage_b/HammerAttack.h"
#include "stages/stage_b/ThrowAttack.h"
#include "stages/stage_b/ThrowBomb.h"
#include "stages/stage_b/ThrowNail.h"
#include "stages/stage_b/WalkClose.h"

namespace StageBTest {
namespace {

using Engine::Vec2;
namespace B = Game::StageB;

class ThrowWalkTest : public StageBFixture {
 protected:
  void SetUp() override {
    StageBFixture::SetUp();
    data->maxHp = 30;
    data->currentHp = 30;
  }
};

TEST_F(ThrowWalkTest, ThreeGroupsOfSevenNailsTheFirstOnTheHeroTheOthersKeptOnTheFloor) {
  // The hero by the floor's left edge: groups scattered around it would land off the floor.
  MakeDuel({-5, 0}, {-8.6f, 0});
  B::ThrowAttack* toss = dog->throwAttack.Get();
  hero->incredible = 1e6f;
  Force(toss);
  ASSERT_TRUE(Until([&] { return !Effects<B::ThrowNail>().empty(); }, 3)) << "the throw clip's OnThrow releases them";
  EXPECT_TRUE(dog->body->waitThrow);
  std::vector<B::ThrowNail*> nails = Effects<B::ThrowNail>();
  ASSERT_EQ(nails.size(), 21u);
  for (int g = 0; g < 3; ++g) {
    Vec2 centre;
    for (int n = 0; n < 7; ++n) centre += nails[static_cast<size_t>(g * 7 + n)]->throwFinal / 7.f;
    for (int n = 0; n < 7; ++n) {
      B::ThrowNail* nail = nails[static_cast<size_t>(g * 7 + n)];
      SCOPED_TRACE(g * 7 + n);
      EXPECT_NEAR(Vec2::Distance(nail->throwStart, {-5, 0}), 0, 1e-3f) << "thrown from the boss";
      if (g == 0) {
        EXPECT_NEAR(Vec2::Distance(nail->throwFinal, {-8.6f, 0}), 0, 1e-3f) << "the first group lands on the hero";
      } else {
        EXPECT_LE(Vec2::Distance(nail->throwFinal, centre), 2 * 0.35f + 1e-3f) << "a group keeps together";
        EXPECT_GE(nail->throwFinal.x, -9) << "on the floor";
        EXPECT_LE(Vec2::Distance(nail->throwFinal, {-5, 0}), 5 + 0.35f + 1e-3f) << "within reach of the boss";
      }
    }
  }
  ASSERT_TRUE(Until([&] { return Effects<B::ThrowNail>().empty(); }, 6)) << "every nail goes";
  EXPECT_TRUE(Until([&] { return dog->action.Get() == nullptr; }, 2));
}

TEST_F(ThrowWalkTest, ATargetFarFromTheBossIsPulledToItsReach) {
  MakeDuel({0, 0}, {8, 0});
  Vec2 t = dog->throwAttack->Target(0);
  EXPECT_NEAR(t.x, 5, 1e-4f);
  EXPECT_NEAR(t.y, 0, 1e-4f);
}

TEST_F(ThrowWalkTest, EachNailThatStrikesTheHeroHitsOnceAndSaysSo) {
  MakeDuel({-2, 0}, {0, 0});
  int hp = HeroHp();
  B::ThrowAttack* toss = dog->throwAttack.Get();
  toss->count = 1;  // one group, all seven on the hero
  Force(toss);
  float thrown = -1;
  Until(
      [&] {
        hero->incredible = 0;  // never protected: only the nail's own window limits it
        hero->SetPosition({0, 0});
        if (thrown < 0 && !Effects<B::ThrowNail>().empty()) thrown = Engine::Time::time();
        return thrown > 0 && Effects<B::ThrowNail>().empty();
      },
      10);
  EXPECT_EQ(CountLogged("hero.Hit"), 7);
  EXPECT_EQ(HeroHp(), hp - 7);
  // Flight 1 s, lightning 0.7 + 1 + 0.7 s, then 0.7 s more.
  EXPECT_NEAR(Engine::Time::time() - thrown, 4.1f, 0.3f);
}

TEST_F(ThrowWalkTest, TheStageKeepsAPointNearInsideTheFloorLeftTopRightBottom) {
  MakeCave();
  struct Case {
    Vec2 in, out;
  };
  // The cave floor: x -9..9, y -10..8.
  const Case cases[] = {{{-12, 0}, {-8.5f, 0}}, {{0, 9}, {0, 7.5f}},   {{10, 1}, {8.5f, 1}},
                        {{2, -11}, {2, -9.5f}}, {{-20, 20}, {-8.5f, 7.5f}}, {{3, 4}, {3, 4}}};
  for (const Case& c : cases) {
    Vec2 got = cave->KeepInside(c.in, 0.5f);
    EXPECT_FLOAT_EQ(got.x, c.out.x) << c.in.x << "," << c.in.y;
    EXPECT_FLOAT_EQ(got.y, c.out.y) << c.in.x << "," << c.in.y;
  }
}

TEST_F(ThrowWalkTest, TheBombNobodyThrowsArcsSpinningToItsTargetAndStaysThere) {
  MakeCave();
  Engine::GameObject* go = Engine::GameObject::Create("Bomb");
  Engine::Handle<Engine::GameObject> alive = go;
  Engine::GameObject* jumper = Engine::GameObject::Create("Jumper", go->transform());
  auto* sprite = Engine::GameObject::Create("Bomb Sprite", jumper->transform())->AddComponent<Engine::SpriteRenderer>();
  auto* bomb = go->AddComponent<B::ThrowBomb>();
  bomb->jumper = jumper->transform();
  bomb->bomb = sprite;
  bomb->throwStart = {0, 0};
  bomb->throwFinal = {4, 2};
  bomb->rotateCurve = Engine::AnimationCurve::Constant(0, 1, 1);
  bomb->jumpCurve = Engine::AnimationCurve{{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}};
  Frames(1);
  float start = sprite->transform()->localEulerAngles().z;
  EXPECT_GE(start, 0);
  EXPECT_LT(start, 360);
  Seconds(0.5f);
  Engine::Vec3 mid = go->transform()->position();
  EXPECT_NEAR(mid.x, 2, 0.1f);
  EXPECT_NEAR(mid.y, 1, 0.05f);
  EXPECT_NEAR(jumper->transform()->localPosition().y, 3, 0.1f) << "the top of the arc";
  // Clockwise: the angle falls by 720 degrees a second.
  float turned = start - sprite->transform()->localEulerAngles().z;
  EXPECT_NEAR(std::fmod(turned + 3600, 360.f), std::fmod(720 * 0.5f, 360.f), 15);
  Seconds(1);
  EXPECT_NEAR(go->transform()->position().x, 4, 1e-3f);
  EXPECT_NEAR(jumper->transform()->localPosition().y, 0, 1e-3f);
  Seconds(3);
  EXPECT_TRUE(alive) << "it never goes by itself";
}

TEST_F(ThrowWalkTest, TheWalkTakesUpToFourStepsEachOpenedByTheWalkingClip) {
  MakeDuel({0, 3}, {0, -6});
  B::WalkClose* walk = dog->walkClose.Get();
  // Without the clip's step frames the dog stands.
  BodyAnimator()->SetEnabled(false);
  Force(walk);
  Seconds(2);
  EXPECT_NEAR(dog->Position().y, 3, 1e-4f);
  for (int i = 1; i <= 4; ++i) {
    dog->body->OnWalkOpen();
    Seconds(0.4f);
    EXPECT_NEAR(dog->Position().y, 3 - static_cast<float>(i), 1e-3f) << "step " << i;
  }
  dog->body->OnWalkOpen();
  Seconds(1);
  EXPECT_NEAR(dog->Position().y, -1, 1e-3f) << "four steps at most";
  EXPECT_EQ(dog->action.Get(), nullptr);
  BodyAnimator()->SetEnabled(true);
  EXPECT_FALSE(BodyAnimator()->GetBool("Walk"));

  // With its clip it walks by itself, one unit a step.
  dog->SetPosition({0, 3});
  Force(walk);
  ASSERT_TRUE(Until([&] { return dog->action.Get() == nullptr; }, 5));
  EXPECT_NEAR(dog->Position().y, -1, 1e-3f);
}

TEST_F(ThrowWalkTest, TheWalkStopsWhenTheHeroIsOutOfRange) {
  MakeDuel({0, 3}, {0, -8});  // 11 away
  B::WalkClose* walk = dog->walkClose.Get();
  int acted = dog->actCount;
  Force(walk);
  Frames(1);
  EXPECT_EQ(dog->action.Get(), nullptr) << "ends at once";
  EXPECT_EQ(dog->actCount, acted + 1) << "and counts as done";
  EXPECT_NEAR(dog->Position().y, 3, 1e-4f);

  // In range at first, then the hero goes away: the walk stops at its next step.
  hero->SetPosition({0, -5});
  Force(walk);
  ASSERT_TRUE(Until([&] { return dog->Position().y < 2.5f; }, 2));
  hero->SetPosition({0, -9.5f});
  ASSERT_TRUE(Until([&] { return dog->action.Get() == nullptr; }, 3));
  EXPECT_NEAR(dog->Position().y, 2, 1e-3f) << "one step only";
}

TEST_F(ThrowWalkTest, AfterAPoseCutShortByTheChainLockTheWalkAndASecondThrowStillPlay) {
  MakeDuel({0, 3}, {0, -6});
  hero->incredible = 1e6f;
  B::WalkClose* walk = dog->walkClose.Get();
  // A dash in its wind-up and a slam leave the body in their modes when they are cut.
  for (Game::EnemyAction* cut : {static_cast<Game::EnemyAction*>(dog->dashAttack.Get()),
                                 static_cast<Game::EnemyAction*>(dog->hammerAttack.Get())}) {
    Force(cut);
    Seconds(1.2f);
    ASSERT_EQ(dog->action.Get(), cut);
    dog->ActionEnd(false);  // as the chain lock ends it
    Seconds(0.5f);
    dog->SetPosition({0, 3});
    Force(walk);
    ASSERT_TRUE(Until([&] { return dog->action.Get() == nullptr; }, 5)) << "the walk after a cut " << cut->TypeName();
    EXPECT_NEAR(dog->Position().y, -1, 1e-3f) << "its four steps, each opened by the walking clip";
  }
  // A throw cut before its release, then another throw.
  B::ThrowAttack* toss = dog->throwAttack.Get();
  Force(toss);
  Frames(2);
  dog->ActionEnd(false);
  Seconds(0.5f);
  ASSERT_TRUE(Effects<B::ThrowNail>().empty());
  Force(toss);
  EXPECT_TRUE(Until([&] { return !Effects<B::ThrowNail>().empty(); }, 3)) << "the second throw's clip releases it";
}

}  // namespace
}  // namespace StageBTest
