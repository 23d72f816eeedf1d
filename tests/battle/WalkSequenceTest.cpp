// The walk-in, win and lose sequences: timings, the scene that follows a win, the battle reports
// (posted without waiting) and the revive (which waits for its report).

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "battle/HeroOutline.h"
#include "battle/HeroSkillAssault.h"
#include "battle/HeroSkillChain.h"
#include "battle/HeroSkillIncredible.h"
#include "battle/HeroSkillSlow.h"
#include "battle/TimeScale.h"
#include "engine/render/PostProcess.h"
#include "battle/Soul.h"
#include "battle/StageCamera.h"
#include "content/battle_parts/SoulPickup.h"
#include "engine/render/Animator.h"
#include "StageFixture.h"

using namespace Engine;
using Game::GameSettings;
using Game::Settings;
using Game::BattleState;
using Game::BattleStage;

namespace {

constexpr float kFrame = 1.f / 60.f;

// Runs whole sequences on a full battle scene, with Playing and Revive as the shared ways into a
// running battle and back from a lost one. Only the scene paths matter here, so the scenes
// themselves are empty.
class WalkTest : public StageTest::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    SceneManager::Register("All Game/Scene/Loading", [] {});
    SceneManager::Register("All Game/Scene/Ending", [] {});
    SceneManager::Register("All Game/Battle Test", [] {});
    MakeBattleScene();
  }
  // A fresh battle scene (the session stays).
  void NewBattle() {
    SceneManager::LoadScene("All Game/Battle Test");
    Application::Step(kFrame);
    MakeBattleScene();
  }
  // A stage whose walk-in has ended: the battle runs.
  StageTest::StageSet Playing() {
    StageTest::StageSet set = MakeStage();
    // The walk-in takes about 4.7 s, well inside the limit. An EXPECT is used because ASSERT
    // cannot stand in a function that returns a value.
    EXPECT_TRUE(RunUntil([this] { return hub->battleState == BattleState::Play; }, 10));
    return set;
  }
  static std::string ActiveScene() { return SceneManager::GetActiveScene()->path(); }
  // Loses the battle and revives at once, online, with the video watched: true once the battle
  // is back in play.
  bool LoseAndRevive(StageTest::StageSet& set) {
    set.stage->Lose();
    return Revive(set);
  }
  // The revive of a battle being lost.
  bool Revive(StageTest::StageSet& set) {
    GoOnline();
    data->battleContinue = 0;
    // The sequence sets its cover only when the lose screen is up; before that there is no screen
    // to revive from.
    if (!Pump([&] { return set.lose->cover.Get() == set.cover; })) return false;
    // Set by hand as the button press would set it; a revive that fails clears it again.
    set.cover->pressed = true;
    set.lose->Revive();
    return Pump([&] { return hub->battleState == BattleState::Play; });
  }

  // More pips on the HUD's bars, up to `hp` and `mp`.
  void RoomForPips(int hp, int mp) {
    for (int i = static_cast<int>(hud->heroHp->images.size()); i < hp; ++i) {
      GameObject* go = GameObject::Create("HP " + std::to_string(i), hud->heroHp->transform());
      auto* pip = go->AddComponent<Game::UI::HpImage>();
      pip->image = go->AddComponent<Image>();
      hud->heroHp->images.emplace_back(pip);
    }
    for (int i = static_cast<int>(hud->heroMp->images.size()); i < mp; ++i) {
      GameObject* go = GameObject::Create("MP " + std::to_string(i), hud->heroMp->transform());
      auto* pip = go->AddComponent<Game::UI::MpImage>();
      pip->image = go->AddComponent<Image>();
      hud->heroMp->images.emplace_back(pip);
    }
  }
};

}  // namespace

TEST_F(WalkTest, WalkInBringsBothInInvisibleAndStartsTheBattleOnTime) {
  data->usingSkill = Game::HeroSkill::ChainLock;
  data->currentSkill = 2;
  // Taken before MakeStage, because the frame stepped in there already belongs to the walk-in.
  float start = Time::time();
  StageTest::StageSet set = MakeStage();

  EXPECT_EQ(hub->battleState, BattleState::WalkIn);
  EXPECT_FALSE(hub->battleStart);
  Game::MyHero::Hero* hero = hub->hero.Get();
  Game::Boss* boss = hub->boss.Get();
  ASSERT_TRUE(hero && boss);
  EXPECT_EQ(hero->transform()->position(), (Vec3{0, -1.35f, 0}));
  EXPECT_EQ(boss->transform()->position(), (Vec3{0, 3, 0}));
  EXPECT_EQ(hero->transform()->parent(), set.walkIn->transRoles.Get());
  EXPECT_EQ(hero->alpha->alpha, 0.f);
  EXPECT_EQ(boss->alpha->alpha, 0.f);
  EXPECT_EQ(hero->body->headL->alpha->alpha, 0.f);
  // The cast succeeds only if the run's choice led to this very type of skill.
  auto* skill = dynamic_cast<Game::MyHero::HeroSkillChain*>(hero->skill.Get());
  ASSERT_TRUE(skill) << "the skill the run chose";
  // The charges come from the session's currentSkill.
  EXPECT_EQ(skill->Count, 2);
  EXPECT_EQ(skill->ui.Get(), hud->skill.Get());
  EXPECT_TRUE(Logged("Walk In, Using Skill:ChainLock"));

  Game::StageCamera* cam = rig.camera;
  EXPECT_FALSE(cam->enabled()) << "the rig stays where it was placed";
  EXPECT_EQ(cam->currentSize, cam->sizeShot) << "camsize 0 is the close-up";
  EXPECT_EQ(set.walkIn->camsize, cam->sizeShot);
  EXPECT_TRUE(cam->screenMask->gameObject()->activeSelf());
  EXPECT_EQ(cam->screenMask->material()->GetFloat("_Progress"), 1.f);
  EXPECT_EQ(hud->group->alpha, 0.f);

  ASSERT_TRUE(RunUntil([&] { return set.walkIn->bossInAt >= 0; }, 5));
  // The template's delay of 0.5, then 0.2 and 1: the boss begins to enter at 1.7 s.
  EXPECT_NEAR(set.walkIn->bossInAt - start, 0.5f + 0.2f + 1, 0.05f);
  EXPECT_TRUE(cam->enabled());
  EXPECT_TRUE(hero->body->animator->GetBool("BattleStart"));
  EXPECT_EQ(hub->battleState, BattleState::WalkIn);

  ASSERT_TRUE(RunUntil([&] { return hub->battleState == BattleState::Play; }, 5));
  // Three seconds after the boss begins, 4.7 s in all. SlowWalkIn's entrance takes 5 s and would
  // end only at 6.7 s, so the boss is still fading in when play starts.
  EXPECT_NEAR(Time::time() - start, 0.5f + 0.2f + 1 + 3, 0.05f);
  EXPECT_LT(boss->alpha->alpha, 1.f) << "the boss's entrance is not waited for";
  EXPECT_TRUE(hub->battleStart);
  // The timer holds the moment play began, which is this very frame.
  EXPECT_FLOAT_EQ(hub->battleTimer, Time::time());
  EXPECT_TRUE(hero->enabled());
  EXPECT_TRUE(boss->enabled());
  EXPECT_EQ(cam->mode, Game::StageCamera::ZoomMode::Normal);
}

TEST_F(WalkTest, WinLeadsToTheLoadingSceneAndAfterTheFifthStageToTheEnding) {
  struct Case {
    BattleStage stage;
    const char* scene;
    int finished;
  };
  // Each finished number is one above the stage played: A is 1 and gives 2. Only E, which gives 6,
  // leads to the ending.
  const Case cases[] = {
      {BattleStage::A, "All Game/Scene/Loading", 2},
      {BattleStage::D, "All Game/Scene/Loading", 5},
      {BattleStage::E, "All Game/Scene/Ending", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    NewBattle();
    StageTest::StageSet set = Playing();
    data->nextStage = c.stage;
    // Raised above 1 so that the return to 1 after the battle can be seen.
    data->incredibleExtra = 2;
    set.stage->Win();
    // The run moves on within Win itself, long before the scene changes.
    EXPECT_EQ(static_cast<int>(data->nextStage), c.finished);
    float start = Time::time();
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == c.scene; }, 20));
    // The door 0.5 + 3 + 0.5 + its five frame steps 0.5 + 0.5, the word 1, the delay 1 + 3, the wipe 1.
    EXPECT_NEAR(Time::time() - start, 5 + 1 + 4 + 1, 0.2f);
    EXPECT_EQ(data->battleFinish, c.finished);
    EXPECT_EQ(data->incredibleExtra, 1.f) << "the shop's boosts last one battle";
  }
}

TEST_F(WalkTest, WinIsReportedWithoutWaitingAndTheLateReplyStillCounts) {
  GoOnline();
  // The report's reply is held back until the next scene is up.
  TestSupport::HeldReply reply(TestSupport::FakeReply::Json(server.Accepted(
      R"("SoulGot":40,"SoulOld":100,"SoulNew":140,"SoulSumGot":90,"SoulSumDodge":7)")));
  server.On("BattleWin", reply.Handler());
  StageTest::StageSet set = Playing();
  hub->battleUsedTime = 42.7f;
  set.stage->Win();
  ASSERT_TRUE(Pump([] { return ActiveScene() == "All Game/Scene/Loading"; }));
  EXPECT_EQ(reply.Arrived(), 1) << "posted";
  EXPECT_EQ(data->battleSoulsGot, 0) << "the scene changed before the reply";
  // The stage that sent the report went away with its scene, yet the reply must still reach the
  // session, which outlives both.
  reply.Release();
  ASSERT_TRUE(Pump([this] { return data->battleSoulsGot == 40; }));
  EXPECT_EQ(data->player.soul, 140);
  EXPECT_EQ(data->lastSouls, 90);
  EXPECT_EQ(data->lastDodge, 7);
  auto posts = server.RequestsFor("BattleWin");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].Field("Stage"), "3");
  // 42.7 is sent as whole seconds, with the fraction dropped.
  EXPECT_EQ(posts[0].Field("UsedTime"), "42");
}

TEST_F(WalkTest, LoseScreenShowsWhatTheDefeatReportBroughtInTime) {
  // The report's reply comes at once in game time, or only once the lose screen is up.
  struct Case {
    bool online;
    bool late;
    int gotIfExit;
  };
  // Only a reply that is there when the screen goes up counts: 120 when prompt, 0 when late.
  // Offline there is no reply either, and no request is sent at all.
  const Case cases[] = {{true, false, 120}, {true, true, 0}, {false, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "online " << c.online << ", late reply " << c.late);
    NewBattle();
    server.ClearRequests();
    if (c.online) GoOnline();
    else data->Offline = true;
    TestSupport::HeldReply reply(TestSupport::FakeReply::Json(server.Accepted(R"("GotIfExit":120,"CouldAds":true)")));
    // Released before the battle is lost, so the prompt case is answered as soon as the report
    // arrives.
    if (!c.late) reply.Release();
    server.On("BattleLose", reply.Handler());
    StageTest::StageSet set = Playing();
    set.stage->Lose();
    // The sequence takes its cover when the lose screen appears, so this marks the moment the
    // result has been filled in.
    auto covered = [&] { return set.lose->cover.Get() == set.cover; };
    ASSERT_TRUE(c.late ? Pump(covered) : PumpAnsweringAtOnce(covered));
    EXPECT_FALSE(set.stage->battle->activeSelf());
    EXPECT_TRUE(set.stage->lose->activeSelf());
    EXPECT_FALSE(rig.camera->cameraEnvironment->gameObject()->activeSelf());
    EXPECT_EQ(set.cover->result->GotIfExit, c.gotIfExit);
    // The reply allows the video in every case, so false here means that the reply was not used.
    EXPECT_EQ(set.cover->result->CouldAds, c.gotIfExit > 0);
    EXPECT_EQ(server.RequestsFor("BattleLose").size(), c.online ? 1u : 0u);
  }
}

TEST_F(WalkTest, ReviveWaitsForItsReportThenRestoresTheBattleWithoutThePickupsInFlight) {
  // Whatever the report's outcome, the revive goes on once it has ended, and not before.
  struct Case {
    const char* outcome;
    TestSupport::FakeReply reply;
  };
  // One reply the game accepts, one it refuses and one that is no valid answer. All three go
  // through the same checks, as the outcome must make no difference.
  const Case cases[] = {
      {"accepted", TestSupport::FakeReply::Json(server.Accepted())},
      {"refused", TestSupport::FakeReply::Json(R"({"Result":"Refused"})")},
      {"server error", TestSupport::FakeReply::Json("oops", 500)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    NewBattle();
    server.ClearRequests();
    GoOnline();
    TestSupport::HeldReply held(c.reply);
    server.On("BattleContinue", held.Handler());
    // A hero levelled past the twelve pips of the shipped HUD.
    RoomForPips(14, 13);
    data->maxHp = 14;
    data->maxMp = 13;
    data->currentHp = 14;
    data->battleContinue = 0;
    StageTest::StageSet set = Playing();
    ASSERT_EQ(hud->heroHp->max, 14);
    ASSERT_EQ(hud->heroMp->max, 13);
    // Health goes from 14 to 0 and mana from 13 to 3, so that a full refill shows on both bars.
    hud->heroHp->Lost(14);
    hud->heroMp->Use(10);
    set.stage->Lose();
    ASSERT_TRUE(Pump([&] { return set.lose->cover.Get() == set.cover; }));
    set.cover->pressed = true;

    // A slow pickup, still on its way when the battle comes back.
    Game::Soul* soul = Content::BattleParts::BuildSoul();
    // Keeps the pickup on its way through the four seconds of waiting below; with its usual times
    // it would have been credited by then.
    soul->dropThrow = 60;
    // It hangs under the stage's effects, which the revive empties. They are not part of the
    // battle object, so switching that off does not remove the pickup.
    Handle<Game::Soul> inFlight = Instantiate(soul, set.stage->effects.Get());
    inFlight->count = 25;
    inFlight->Drop({1, 0});
    set.lose->Revive();
    RoutineHandle first = set.lose->co;
    // A second call while the first is running must leave that routine in place and must not send
    // a second report.
    set.lose->Revive();
    EXPECT_EQ(set.lose->co, first) << "one revive at a time";
    ASSERT_TRUE(Pump([&] { return server.RequestsFor("BattleContinue").size() == 1; }));

    // Twice the revive's own fades, with the reply held back: nothing of the revive happens.
    RunFor(4);
    EXPECT_EQ(data->battleContinue, 0);
    EXPECT_EQ(hub->battleState, BattleState::Lose);
    EXPECT_EQ(set.cover->uiGroup->alpha, 1.f) << "the lose screen has not begun to fade";
    EXPECT_TRUE(set.stage->lose->activeSelf());
    EXPECT_FALSE(set.stage->battle->activeSelf());
    EXPECT_EQ(hud->heroHp->current, 0);
    // Still running, so the revive is waiting for the reply and has not given up.
    EXPECT_TRUE(set.lose->co);

    held.Release();
    ASSERT_TRUE(Pump([&] { return hub->battleState == BattleState::Play; }));
    EXPECT_EQ(data->battleContinue, 1);
    EXPECT_TRUE(set.stage->battle->activeSelf());
    EXPECT_FALSE(set.stage->lose->activeSelf());
    EXPECT_TRUE(rig.camera->cameraEnvironment->gameObject()->activeSelf());
    EXPECT_TRUE(rig.camera->enabled());
    EXPECT_EQ(rig.camera->mode, Game::StageCamera::ZoomMode::Normal);
    // Full to the hero's own maxima, every pip lit.
    EXPECT_EQ(hud->heroHp->current, 14);
    EXPECT_EQ(data->currentHp, 14);
    // Index 13 is the fourteenth pip, the last of those added by RoomForPips.
    EXPECT_EQ(hud->heroHp->images[13]->image->color, Color::White());
    EXPECT_EQ(hud->heroMp->current, 13);
    EXPECT_EQ(hud->group->alpha, 1.f);
    EXPECT_TRUE(hub->battleStart);
    EXPECT_FLOAT_EQ(hub->battleTimer, Time::time()) << "the battle timer counts from the revive";
    EXPECT_FALSE(inFlight) << "pickups still on their way are gone";
    // A credited pickup would have shown as 25.
    EXPECT_EQ(hud->souls->current, 0) << "and never counted";
    // An empty handle is what lets a later revive start.
    EXPECT_FALSE(set.lose->co);
    EXPECT_FALSE(hub->hero->body->animator->GetBool("Dead"));
  }
}

TEST_F(WalkTest, ReviveWithAnUnfinishedVideoReArmsTheLoseScreen) {
  GameSettings settings = server.Settings();
  // The video ends as skipped after 0.2 s, so the revive has to break off before it reports
  // anything.
  settings.ads.headlessResult = "Skipped";
  settings.ads.headlessDelaySeconds = 0.2f;
  Settings::Set(settings);
  GoOnline();
  StageTest::StageSet set = Playing();
  set.stage->Lose();
  ASSERT_TRUE(Pump([&] { return set.lose->cover.Get() == set.cover; }));
  set.cover->pressed = true;
  set.lose->Revive();
  ASSERT_TRUE(Pump([&] { return !set.lose->co; }));
  // Clearing the press makes the button usable again; left set, the player would be stuck on the
  // lose screen.
  EXPECT_FALSE(set.cover->pressed);
  EXPECT_EQ(hub->battleState, BattleState::Lose);
  EXPECT_EQ(data->battleContinue, 0);
  EXPECT_TRUE(server.RequestsFor("BattleContinue").empty());
}

TEST_F(WalkTest, ARevivedHeroMayTeleportAtOnceWhateverManaLockItFellWith) {
  StageTest::StageSet set = Playing();
  Game::MyHero::Hero* hero = hub->hero.Get();
  // Fallen right after its last teleport: the mana locked for mpRest seconds.
  hud->heroMp->Use(hud->heroMp->current);
  hero->emptyMp = true;
  hero->idleMp = data->mpRest;
  hero->body->animator->SetBool("Mp0", true);
  ASSERT_TRUE(LoseAndRevive(set));
  EXPECT_EQ(hud->heroMp->current, hud->heroMp->max);
  EXPECT_FALSE(hero->emptyMp) << "a full bar is not locked";
  EXPECT_FALSE(hero->body->animator->GetBool("Mp0"));
  // Called with no frame after the revive, so the teleport must be possible at once and not after
  // the lock's time has run out.
  hero->MoveTo({2, -1});
  EXPECT_TRUE(hero->isTeleport);
}

TEST_F(WalkTest, ASkillRunningAtTheFallIsOverAfterTheReviveAndMayBeFiredAgain) {
  // The extra life is left out, since it stays marked as running for the rest of the battle.
  const Game::HeroSkill skills[] = {Game::HeroSkill::BulletTime, Game::HeroSkill::ChainLock,
                                    Game::HeroSkill::Incredible, Game::HeroSkill::Assault};
  for (Game::HeroSkill which : skills) {
    SCOPED_TRACE(Game::ToString(which));
    NewBattle();
    data->usingSkill = which;
    // Two charges: one to be running at the fall, one to fire after the revive.
    data->currentSkill = 2;
    StageTest::StageSet set = Playing();
    Game::MyHero::Hero* hero = hub->hero.Get();
    Game::Boss* boss = hub->boss.Get();
    Game::MyHero::HeroSkill* skill = hero->skill.Get();
    ASSERT_TRUE(skill);
    hub->SkillByButton();
    ASSERT_TRUE(skill->isSkilling);
    RunFor(0.5f);

    // The fall, in the middle of the skill's three seconds.
    hud->heroHp->Lost(hud->heroHp->current);
    // The hero's death starts the lose sequence by itself, so Revive is used here and not
    // LoseAndRevive, which would call Lose a second time.
    hero->Dead();
    ASSERT_TRUE(Revive(set));
    // Covers the 2.5 s the skill had left at the fall, so an ending that came late from the first
    // firing would have happened by now.
    RunFor(3.5f);  // past the skill's whole time

    // The same checks run for all four skills. Each one covers what some skill changes: the chain
    // on the boss, the slowed world and grey floor, the protection, the stronger blows, the
    // outline.
    EXPECT_FALSE(skill->isSkilling) << "the skill may be fired again";
    EXPECT_FALSE(boss->hasChain) << "the boss is free to act";
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(Game::TimeScale::InSlowMotion());
    EXPECT_EQ(hero->bulletTime, 1.f) << "the hero at its own pace";
    EXPECT_EQ(hero->body->animator->speed, 1.f);
    EXPECT_EQ(hero->powerUp, 1.f);
    EXPECT_FALSE(hero->goldBody);
    EXPECT_LE(hero->incredible, 0.f) << "no invulnerability left of the spell";
    EXPECT_EQ(rig.camera->ppFloor->colorGrading.settings.basic.saturation, rig.camera->saturation);
    EXPECT_FALSE(hero->outline->gameObject()->activeSelf());

    hub->SkillByButton();
    EXPECT_TRUE(skill->isSkilling) << "fired again with the second charge";
    // Both firings are written back to the session: 2 - 1 - 1 = 0.
    EXPECT_EQ(data->currentSkill, 0);
  }
}
