// The stage-B boss itself: its actions in normal and expert runs, its facing, and which strikes
// land on it.

#include "StageBFixture.h"
#include "battle/BodyFlash.h"
#include "engine/physics/BoxCollider2D.h"
#include "stages/stage_b/CounterAttack.h"
#include "stages/stage_b/DashAttack.h"
#include "stages/stage_b/HammerAttack.h"
#include "stages/stage_b/JumpAttack.h"
#include "stages/stage_b/ThrowAttack.h"
#include "stages/stage_b/WalkClose.h"

namespace StageBTest {
namespace {

using Engine::Vec2;
namespace B = Game::StageB;

// Checks how the stage-B boss is put together and how it turns and takes strikes. Apart from the
// registration check, which takes the run mode as its argument, each test builds a duel and calls
// the boss directly, so no attack has to run. The facing test moves the hero around a fixed boss,
// and the strike test moves one trigger box on and off it. Mode flags must be in the game data
// before the duel is made, because the boss's action list is read straight afterwards.
class BossTest : public StageBFixture {
 protected:
  /// The registration order of a run, and the facing the boss starts with.
  void CheckRegistration(bool expert) {
    data->ExpertMode = expert;
    MakeDuel({0, 3}, {0, -3});
    std::vector<B::BossAction*> expected = {dog->hammerAttack.Get(), dog->jumpAttack.Get(), dog->dashAttack.Get()};
    // The counter goes in before the throw, so the throw is expected at index 3 in a normal run
    // and at index 4 in an expert one.
    if (expert) expected.push_back(dog->counterAttack.Get());
    expected.push_back(dog->throwAttack.Get());
    expected.push_back(dog->walkClose.Get());
    // A fatal check, because the loop below indexes both lists by the same i.
    ASSERT_EQ(dog->actions.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NE(expected[i], nullptr) << "action " << i;
      EXPECT_EQ(dog->actions[i].Get(), expected[i]) << "action " << i;
      EXPECT_FALSE(expected[i]->enabled()) << "action " << i;
      EXPECT_GT(expected[i]->attackFreeze, 0) << "the template's own component, action " << i;
    }
    EXPECT_EQ(dog->counterAttack.Get() != nullptr, expert);
    // Facing left without touching the template's mirroring, and without a log line.
    EXPECT_EQ(dog->face, Game::Role::FaceTo::Left);
    EXPECT_EQ(dog->mover->localScale().x, 1);
    EXPECT_EQ(CountLogged("FaceLeft"), 0);
  }
};

TEST_F(BossTest, ANormalRunRegistersHammerJumpDashThrowAndWalk) { CheckRegistration(false); }

TEST_F(BossTest, AnExpertRunRegistersTheCounterAfterTheDash) { CheckRegistration(true); }

TEST_F(BossTest, EachFacingCallLogsItsLineAndMirrorsTheMover) {
  MakeDuel({0, 3}, {0, -3});
  dog->FaceRight();
  EXPECT_EQ(dog->face, Game::Role::FaceTo::Right);
  EXPECT_EQ(dog->mover->localScale().x, -1);
  dog->FaceRight();
  dog->FaceLeft();
  EXPECT_EQ(dog->face, Game::Role::FaceTo::Left);
  EXPECT_EQ(dog->mover->localScale().x, 1);
  EXPECT_EQ(CountLogged("FaceRight"), 2) << "one line per call, even when already facing right";
  EXPECT_EQ(CountLogged("FaceLeft"), 1);

  // Toward the hero, except straight above or below (80 to 100 degrees).
  struct Case {
    Vec2 heroAt;
    Game::Role::FaceTo face;
  };
  // With the boss at (0, 3), a hero at (0.5, -3) is offset by (0.5, -6), about 85 degrees below,
  // so the boss keeps its facing.
  const Case cases[] = {{{5, 3}, Game::Role::FaceTo::Right}, {{-5, 1}, Game::Role::FaceTo::Left},
                        {{0.5f, -3}, Game::Role::FaceTo::Left}, {{-0.5f, 8}, Game::Role::FaceTo::Left},
                        {{0, 9}, Game::Role::FaceTo::Left}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heroAt.x);
    dog->FaceLeft();
    hero->SetPosition(c.heroAt);
    dog->FaceToHero();
    EXPECT_EQ(dog->face, c.face);
  }
  // The loop starts each case facing left, so it cannot tell "no turn" from "turned left".
  // Starting from the right settles it.
  dog->FaceRight();
  hero->SetPosition({-0.5f, -3});  // 95 degrees below
  dog->FaceToHero();
  EXPECT_EQ(dog->face, Game::Role::FaceTo::Right) << "no turn for a hero straight below";
}

TEST_F(BossTest, InANormalRunEveryStrikeOnItsBoxLandsAndFlashesTheBody) {
  MakeDuel({0, 3}, {0, 0});
  Engine::GameObject* go = Engine::GameObject::Create("Strike");
  go->transform()->SetPosition({0, 4, 0});
  auto* strike = go->AddComponent<Engine::BoxCollider2D>();
  strike->SetSize({0.5f, 0.5f});
  strike->SetIsTrigger(true);
  Frames(2);
  BodyFlash* flash = dog->body->bodyFlash.Get();
  ASSERT_NE(flash, nullptr);
  // The box has overlapped the boss for two frames by now, which shows that overlap alone lights
  // nothing; the flash needs the Hit call.
  ASSERT_FALSE(flash->showing);
  go->transform()->SetPosition({6, 4, 0});
  EXPECT_FALSE(dog->Hit(hero, strike)) << "off its box";
  Frames(1);
  EXPECT_FALSE(flash->showing) << "a strike that misses flashes nothing";
  go->transform()->SetPosition({0, 4, 0});
  EXPECT_TRUE(dog->Hit(hero, strike));
  Frames(1);
  EXPECT_TRUE(flash->showing) << "the strike that lands flashes the body";
  Seconds(flash->duration + 0.1f);
  EXPECT_FALSE(flash->showing) << "for the flash's length";
}

}  // namespace
}  // namespace StageBTest
