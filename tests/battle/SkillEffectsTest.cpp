// The hero's skills: which one the walk-in gives, and what each does for how long.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "battle/Chain.h"
#include "battle/HeroOutline.h"
#include "battle/HeroSkillAssault.h"
#include "battle/HeroSkillChain.h"
#include "battle/HeroSkillIncredible.h"
#include "battle/HeroSkillRevive.h"
#include "battle/HeroSkillSlow.h"
#include "battle/StageCamera.h"
#include "battle/TimeScale.h"
#include "battle/WalkIn.h"
#include "foundation/BossHp.h"
#include "engine/render/Animator.h"
#include "StageFixture.h"

using namespace Engine;
using namespace Game::MyHero;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Puts the hub in play with a hero and a boss whose own components are off, so what changes on
// them comes from the skill under test or from the test's own calls. The rig declared here hides
// the base fixture's member of the same name, and SetUp fills this one.
class SkillTest : public StageTest::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    // Reset before and after each test, so that a slow motion or pause left by one cannot set the
    // pace of the next.
    Game::TimeScale::Reset();
    // The hub has to exist first: MakeStillHero and MakeStillBoss enter themselves in it only if
    // it is there.
    MakeHub();
    hub->battleState = Game::BattleState::Play;
    rig = Content::BattleParts::BuildCameraRig();
    hero = MakeStillHero();
    boss = MakeStillBoss();
    Application::Step(kFrame);  // the camera's Start
  }
  void TearDown() override {
    Game::TimeScale::Reset();
    StageFixture::TearDown();
  }
  // Adds the skill straight to the hero's object with two charges. It is not entered as
  // hero->skill, so a test fires it by calling Act itself and not through the hub.
  template <class T>
  T* Give() {
    T* skill = hero->gameObject()->AddComponent<T>();
    skill->Count = 2;
    return skill;
  }

  Content::BattleParts::CameraRig rig;
  Hero* hero = nullptr;
  StageTest::PlainBoss* boss = nullptr;
};

}  // namespace

TEST_F(SkillTest, WalkInGivesTheSkillTheRunChose) {
  struct Case {
    Game::HeroSkill skill;
    const char* type;
  };
  const Case cases[] = {
      {Game::HeroSkill::ChainLock, HeroSkillChain::StaticTypeName},
      {Game::HeroSkill::ExtraLife, HeroSkillRevive::StaticTypeName},
      {Game::HeroSkill::Incredible, HeroSkillIncredible::StaticTypeName},
      {Game::HeroSkill::Assault, HeroSkillAssault::StaticTypeName},
      {Game::HeroSkill::BulletTime, HeroSkillSlow::StaticTypeName},
      {static_cast<Game::HeroSkill>(9), HeroSkillSlow::StaticTypeName},  // anything else: bullet time
  };
  for (const Case& c : cases) {
    // A new object for each case, so that it carries one skill only.
    GameObject* go = GameObject::Create("Hero");
    HeroSkill* skill = Game::WalkIn::AddSkill(go, c.skill);
    ASSERT_TRUE(skill);
    EXPECT_STREQ(skill->TypeName(), c.type) << static_cast<int>(c.skill);
  }
}

TEST_F(SkillTest, FiringSpendsAChargeAndMarksTheSkillRunning) {
  auto* revive = Give<HeroSkillRevive>();
  revive->Act();
  EXPECT_TRUE(revive->isSkilling);
  // Two charges from Give, less the one just fired.
  EXPECT_EQ(revive->Count, 1);
  RunFor(10);
  EXPECT_TRUE(revive->isSkilling) << "the extra life stays marked for the rest of the battle";
}

TEST_F(SkillTest, BulletTimeSlowsTheWorldToHalfForThreeRealSecondsWhileTheHeroKeepsItsPace) {
  auto* slow = Give<HeroSkillSlow>();
  Animator* body = hero->body->animator.Get();
  slow->Act();
  EXPECT_EQ(slow->duartion, 3.f) << "from the table at level 0";
  EXPECT_EQ(Time::timeScale(), 0.5f);
  EXPECT_EQ(hero->bulletTime, 0.5f);
  // The animator runs at 2 because the world runs at 0.5: 2 x 0.5 = 1, the hero's usual pace.
  EXPECT_EQ(body->speed, 2.f);
  RunFor(0.7f);  // the 0.3 s of the grey tween are game time: 0.6 real seconds at half speed
  EXPECT_EQ(rig.camera->ppFloor->colorGrading.settings.basic.saturation, 0.f) << "the floor turns grey";

  // A hit-stop in the middle neither stretches the skill nor ends it.
  Game::Control::Lag(0.2f, 0.1f);
  // The hit-stop replaces the 0.5 for its time; afterwards the scale has to return to 0.5 and not
  // to 1, since the skill is still running.
  EXPECT_NEAR(Time::timeScale(), 0.1f, 1e-6f);
  RunFor(0.2f);
  EXPECT_EQ(Time::timeScale(), 0.5f);
  EXPECT_TRUE(slow->isSkilling);

  // 0.7 + 0.2 + 1.9 = 2.8 real seconds so far, just short of the three; the next 0.25 makes 3.05
  // and passes the end.
  RunFor(1.9f);
  EXPECT_TRUE(slow->isSkilling);
  RunFor(0.25f);
  EXPECT_FALSE(slow->isSkilling) << "three real seconds in all";
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_EQ(hero->bulletTime, 1.f);
  EXPECT_EQ(body->speed, 1.f);
  // The colour comes back by a tween too, so it is compared with the camera's own saturation only
  // after some time at full speed.
  RunFor(0.4f);
  EXPECT_EQ(rig.camera->ppFloor->colorGrading.settings.basic.saturation, rig.camera->saturation);
}

TEST_F(SkillTest, BulletTimeLastsItsRealSecondsThroughThePause) {
  auto* slow = Give<HeroSkillSlow>();
  // The level is read when the skill fires, so it is set before Act; level 2 gives 4 s where level
  // 0 gives 3.
  data->player.skillLevelBullet = 2;
  slow->Act();
  EXPECT_EQ(slow->duartion, 4.f);
  Game::TimeScale::Pause(true);
  RunFor(1);
  EXPECT_EQ(Time::timeScale(), 0.f) << "the pause keeps the battle still";
  Game::TimeScale::Pause(false);
  // Lifting the pause returns to the slow motion beneath it, not to full speed.
  EXPECT_EQ(Time::timeScale(), 0.5f);
  // The paused second counts: 1 + 3.1 = 4.1, past the 4 s. Had the pause stopped the clock, 0.9 s
  // would still be left here.
  RunFor(3.1f);
  EXPECT_FALSE(slow->isSkilling);
  EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(SkillTest, BulletTimeCutShortGivesTheWorldItsSpeedBack) {
  auto* slow = Give<HeroSkillSlow>();
  slow->Act();
  // The skill sits on the hero's object and goes with it, long before its three seconds are up.
  // The frame after lets the removal go through before the scale is read.
  Destroy(hero->gameObject());
  Application::Step(kFrame);
  EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(SkillTest, ChainLockEndsTheBossActionAndHoldsTheBossForItsTime) {
  // LongAction never finishes by itself, so if it ends, the chain lock ended it.
  auto* action = boss->AddAction<StageTest::LongAction>();
  boss->action = action;
  action->SetEnabled(true);
  action->Act();
  // Taken after the action has started, so the one added below can only come from the lock.
  int counted = boss->actCount;

  auto* chain = Give<HeroSkillChain>();
  chain->Act();
  EXPECT_EQ(chain->duartion, 3.f);
  EXPECT_FALSE(boss->action) << "the running action is over";
  EXPECT_EQ(boss->actCount, counted + 1) << "and counts as completed";
  EXPECT_FALSE(action->coAct);
  EXPECT_TRUE(boss->hasChain);
  Chain* picture = boss->mover->GetComponentInChildren<Chain>();
  ASSERT_TRUE(picture) << "the chain hangs on the boss's mover";
  EXPECT_EQ(picture->transform()->localPosition(), (Vec3{0, 0, 0}));
  // A raw pointer could not tell that the chain is gone; the handle turns false once its object is
  // destroyed.
  Handle<Chain> drawn = picture;

  // 2.9 s is inside the 3 s lock, and 0.2 more makes 3.1, just past it.
  RunFor(2.9f);
  EXPECT_TRUE(boss->hasChain);
  RunFor(0.2f);
  EXPECT_FALSE(boss->hasChain);
  EXPECT_NEAR(boss->timer, 0.7f, 0.02f) << "the boss idles 0.7 s after the lock";
  EXPECT_FALSE(chain->isSkilling);
  Application::Step(kFrame);
  EXPECT_FALSE(drawn);
}

TEST_F(SkillTest, ChainLockCountsGameTime) {
  auto* chain = Give<HeroSkillChain>();
  chain->Act();
  // Five seconds at scale 0 are longer than the 3 s lock, yet none of them is game time. Bullet
  // time differs: it counts real seconds through a pause.
  Time::setTimeScale(0);
  RunFor(5);
  EXPECT_TRUE(boss->hasChain) << "the pause holds the lock";
}

TEST_F(SkillTest, InvulnerabilityAddsToWhatAHurtLeftAndShowsTheOutline) {
  // Level 3 lasts 4.5 s in the table, longer than the 3 s a fresh spell starts with.
  data->player.skillLevelIncredible = 3;
  // Half a second of protection is already there, and the spell adds its own to it: 0.5 + 4.5 = 5.
  hero->incredible = 0.5f;
  auto* spell = Give<HeroSkillIncredible>();
  spell->Act();
  EXPECT_EQ(spell->duration, 4.5f);
  EXPECT_FLOAT_EQ(hero->incredible, 5.f);
  HeroOutline* outline = hero->outline.Get();
  EXPECT_TRUE(outline->gameObject()->activeSelf());
  RunFor(0.5f);
  EXPECT_TRUE(outline->goEffect) << "the colour effect survives the outline's first frame";
  EXPECT_EQ(outline->lineColor, outline->incredible);
  // 0.5 + 3.8 = 4.3 s, past the 3 s default but short of 4.5. The last 0.3 makes 4.6, so the spell
  // ends by its own duration and not by the hero's sum of 5.
  RunFor(3.8f);
  EXPECT_TRUE(spell->isSkilling) << "past 3 s the spell still runs";
  EXPECT_TRUE(outline->gameObject()->activeSelf());
  RunFor(0.3f);
  EXPECT_FALSE(spell->isSkilling);
  EXPECT_FALSE(outline->gameObject()->activeSelf());
}

TEST_F(SkillTest, PowerStrikeMultipliesDamageAndStopsStunsForItsTime) {
  auto* bar = GameObject::Create("Boss HP")->AddComponent<BossHp>();
  // Far more than all the blows can take: 60 of at most 12 and 60 of at most 18 are 1800 together,
  // so the bar never cuts a blow short.
  bar->max = bar->current = 100000;
  boss->bossHp = bar;
  hero->boss = boss;
  // The smallest and largest blow of the first combo step (attack base 10 at level 0).
  auto blows = [&] {
    int low = 1000, high = 0;
    for (int i = 0; i < 60; ++i) {
      int before = bar->current;
      // Set back before each blow, or the combo might move on and mix in the damage of other
      // steps.
      hero->attackStep = 0;
      hero->HitBoss();
      low = std::min(low, before - bar->current);
      high = std::max(high, before - bar->current);
    }
    return std::pair{low, high};
  };
  auto [plainLow, plainHigh] = blows();
  EXPECT_GE(plainLow, 8);
  EXPECT_LE(plainHigh, 12);

  data->player.skillLevelAssault = 4;
  auto* assault = Give<HeroSkillAssault>();
  assault->Act();
  // The blows step no frames, so they use up none of the skill's time.
  auto [low, high] = blows();
  // The plain range 8 to 12 times 1.5 is 12 to 18. The two ranges meet at 12, so the largest blow
  // is also compared with the largest plain one.
  EXPECT_GE(low, 12) << "x 1.5";
  EXPECT_LE(high, 18);
  EXPECT_GT(high, plainHigh);
  EXPECT_EQ(assault->duration, 5.f);
  EXPECT_EQ(hero->powerUp, 1.5f);
  EXPECT_TRUE(hero->goldBody);
  EXPECT_EQ(hero->outline->lineColor, hero->outline->powerUp);
  // At level 4 the skill lasts 5 s: still on at 4.9, over at 5.1.
  RunFor(4.9f);
  EXPECT_TRUE(hero->goldBody);
  RunFor(0.2f);
  EXPECT_EQ(hero->powerUp, 1.f);
  EXPECT_FALSE(hero->goldBody);
  EXPECT_FALSE(assault->isSkilling);
  EXPECT_FALSE(hero->outline->gameObject()->activeSelf());
}
