/*
 * Runs the loading scene between battles with hand-built panels, a made-up session and a fake
 * server, and checks what reaches the run's data. The session decides the path: with no stage won
 * the skill chooser opens, after a win the shop does, and a target that is no battle skips both.
 * When the panel closes the stage is entered, the card is shown for its delay, and the target
 * loads in the background. Offline tests step game time alone, while online ones pump until the
 * server's replies are in.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "menus/LoadDisplay.h"
#include "menus/Loading.h"
#include "menus/LoadingText.h"
#include "menus/MenuFixture.h"

using namespace MenuTests;
using Game::BattleStage;
using Game::HeroSkill;
using Game::Menu::Loading;

namespace {

class LoadingTest : public MenuTest {
 protected:
  // Plain pointers into the loading scene, good until another scene replaces it. Once the switch
  // has happened the tests read `data`, `scenes` and `server` instead.
  struct Scene {
    Loading* loading = nullptr;
    ChooserPanel skill;
    ShopPanel shop;
    GameObject* icons = nullptr;
    GameObject* door = nullptr;
    Runner* effect = nullptr;
  };

  /// The loading scene as it is built: the panels and the card hidden, the cover and the effect.
  static Scene Build(const std::string& target = "Scene/Battle A", bool isBattle = true) {
    Scene s;
    s.skill = BuildChooser();
    s.shop = BuildShop();
    s.icons = GameObject::Create("StageIcons");
    s.door = GameObject::Create("Door");
    GameObject* cover = GameObject::Create("BlackCover");
    auto* fade = cover->AddComponent<FadeElement>();
    fade->alpha = cover->AddComponent<AlphaGroup>();
    GameObject::Create("Black", cover->transform())->AddComponent<Engine::Image>();
    s.effect = GameObject::Create("CameraEffect")->AddComponent<Runner>();
    // Disabled here, so finding it enabled later proves that the loading object switched it on for
    // the card.
    s.effect->SetEnabled(false);
    // The loading object gets its fields after it is created, which works because no frame runs in
    // between; a step put here would start it with empty references.
    s.loading = GameObject::Create("Loading")->AddComponent<Loading>();
    s.loading->scene = target;
    s.loading->isBattle = isBattle;
    s.loading->skill = s.skill.chooser->gameObject();
    s.loading->shop = s.shop.root;
    s.loading->stageIcons = s.icons;
    s.loading->door = s.door;
    s.loading->blackCover = fade;
    s.loading->cameraEffect = s.effect;
    return s;
  }
  static bool SkillShown(const Scene& s) { return s.skill.chooser->gameObject()->activeSelf(); }
};

}  // namespace

TEST_F(LoadingTest, ASkippableVideoPlaysEveryThirdGame) {
  struct Case {
    int count;
    int recordsEntered;  // -1: the player has no records
    bool video;
  };
  // The table tells two sources apart. A count above zero is used as it is: 3 plays the video
  // although the records say 4. At zero the stage entries in the records take its place: 6 plays
  // it, 2 does not.
  const Case cases[] = {{0, -1, false}, {1, -1, false}, {2, -1, false}, {3, -1, true}, {4, -1, false},
                        {6, -1, true},  {9, -1, true},  {0, 6, true},   {0, 2, false}, {3, 4, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " games, records " + std::to_string(c.recordsEntered));
    Engine::Application::Reset();
    // Cleared for each case: a video line left over from an earlier one would pass for this one's.
    logs.clear();
    GameData* data = Session(false);
    data->countGame = c.count;
    if (c.recordsEntered >= 0) {
      data->player.records.emplace();
      data->player.records->StageB.Enter = c.recordsEntered;
    }
    Scene s = Build();
    Frames(1);
    EXPECT_EQ(Logged("Ads: Play skipable video"), c.video);
    EXPECT_EQ(SkillShown(s), !c.video) << "the chooser waits for the video";
    if (c.count <= 0 && c.recordsEntered >= 0) {
      EXPECT_TRUE(Logged("countGame:" + std::to_string(c.recordsEntered)));
    }
    EXPECT_TRUE(StepUntil([&] { return SkillShown(s); }, 1));
  }
}

TEST_F(LoadingTest, TheGamesCountStopsAtTheLargestNumber) {
  // Entry counts at the top of their range, from the server's record or from "game.dat".
  constexpr std::int64_t kHuge = std::numeric_limits<std::int64_t>::max();
  struct Case {
    const char* name;
    int count;
    std::int64_t entered;  // in each of the five stages; 0: no records
  };
  // Three ways past the limit: five times the largest 64-bit number overflows even that type, five
  // times 2^40 fits 64 bits but not an int, and a count already at the top has no room for the one
  // this run adds.
  const Case cases[] = {{"records at the top", 0, kHuge},
                        {"records past an int", 0, std::int64_t{1} << 40},
                        {"count at the top", std::numeric_limits<int>::max(), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Application::Reset();
    GameData* data = Session(false);
    data->countGame = c.count;
    if (c.entered > 0) {
      auto& r = data->player.records.emplace();
      for (auto* stage : {&r.StageA, &r.StageB, &r.StageC, &r.StageD, &r.StageE}) stage->Enter = c.entered;
    }
    Scene s = Build();
    ASSERT_TRUE(StepUntil([&] { return SkillShown(s); }, 2));
    // The chooser needs a frame of its own to start before it takes a press.
    Frames(1);
    s.skill.chooser->OnClick_Go();
    ASSERT_TRUE(StepUntil([&] { return !SkillShown(s); }, 1));
    Frames(2);
    EXPECT_EQ(data->countGame, std::numeric_limits<int>::max());
  }
}

TEST_F(LoadingTest, AtTheStartOfARunTheChoiceReachesTheRunAndTheBattleLoadsAfterTheCard) {
  GameData* data = Session(false);
  data->countGame = 1;
  // Values the start of the run must replace: a skill other than the one picked below, and a dodge
  // bonus that has to be gone. With neutral values the checks could pass without anything
  // happening.
  data->usingSkill = HeroSkill::BulletTime;
  data->HasDodgeBonus = true;
  Scene s = Build();
  Frames(1);
  ASSERT_TRUE(SkillShown(s));
  EXPECT_FALSE(s.shop.Open());
  EXPECT_FALSE(s.icons->activeSelf());
  EXPECT_FALSE(s.door->activeSelf());
  EXPECT_TRUE(Logged("Next Scene:All Game/Scene/Battle A"));
  EXPECT_TRUE(Logged("isBattle:True"));
  EXPECT_TRUE(Logged("game.battleFinish:0"));

  Frames(1);  // the panel starts
  s.skill.chooser->OnClick_PowerUp();
  s.skill.chooser->OnClick_Go();
  ASSERT_TRUE(StepUntil([&] { return !SkillShown(s); }, 1));
  // The clock for the card starts when the chooser is gone: 0.5 s, then the card's 3 s, so the
  // load request is due 3.5 s from here.
  float hidden = Engine::Time::time();
  Frames(1);
  EXPECT_EQ(data->usingSkill, HeroSkill::Assault);
  EXPECT_TRUE(Logged("Loading, Choose skill:Assault"));
  EXPECT_FALSE(data->HasDodgeBonus);
  EXPECT_EQ(data->countGame, 2);
  EXPECT_TRUE(data->hasStage) << "the stage was entered";
  EXPECT_EQ(data->bossHp, 600);
  EXPECT_TRUE(s.icons->activeSelf());
  EXPECT_TRUE(s.door->activeSelf());
  EXPECT_TRUE(s.effect->enabled());
  EXPECT_FLOAT_EQ(s.loading->blackCover->alpha->alpha, 1) << "the card opens from black";

  Engine::Scene* loadingScene = Engine::SceneManager::GetActiveScene();
  Engine::Handle<Loading> loading(s.loading);
  ASSERT_TRUE(StepUntil([&] { return Logged("LoadScene:All Game/Scene/Battle A"); }, 5));
  // The battle loads in the background while the card stays up: the frame of the request leaves
  // the loading scene in place, and the switch comes on a later frame.
  ASSERT_TRUE(scenes.empty()) << "the battle scene replaced the loading scene at once";
  EXPECT_EQ(Engine::SceneManager::GetActiveScene(), loadingScene);
  ASSERT_TRUE(loading.Get());
  EXPECT_NEAR(Engine::Time::time() - hidden, 0.5f + 3.f, 0.05f);
  EXPECT_LT(loading->blackCover->alpha->alpha, 0.01f);
  // The shared pointer keeps the operation alive after the loading scene has gone, so isDone can
  // be read again past the switch.
  std::shared_ptr<Engine::AsyncOperation> load = loading->async;
  ASSERT_NE(load, nullptr) << "the battle is loaded asynchronously";
  EXPECT_FALSE(load->isDone);
  int requested = Engine::Time::frameCount();
  ASSERT_TRUE(StepUntil([&] { return !scenes.empty(); }, 1));
  EXPECT_GT(Engine::Time::frameCount(), requested) << "the switch came on a later frame";
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(ActiveScene(), "All Game/Scene/Battle A");
  EXPECT_EQ(scenes, std::vector<std::string>{"All Game/Scene/Battle A"});
  EXPECT_EQ(data->countGame, 2) << "counted once per run";
}

TEST_F(LoadingTest, AfterAWinTheShopOpensInsteadOfTheChooserAndTheNextStageLoads) {
  GameData* data = Session(false);
  data->countGame = 2;
  data->battleFinish = 2;
  data->nextStage = BattleStage::B;
  data->currentSkill = 1;
  Scene s = Build("Scene/Battle B");
  Frames(1);
  ASSERT_TRUE(s.shop.Open());
  EXPECT_FALSE(SkillShown(s));
  EXPECT_TRUE(s.shop.shop->clickable) << "the offers are out";
  EXPECT_FALSE(s.shop.shop->fadeExchange->gameObject()->activeSelf()) << "no re-roll offline";

  s.shop.shop->OnClick_Buy("B");
  ASSERT_TRUE(StepUntil([&] { return !scenes.empty(); }, 8));
  EXPECT_EQ(scenes, std::vector<std::string>{"All Game/Scene/Battle B"});
  // The run was counted when it began, so going on to stage B leaves the count at 2.
  EXPECT_EQ(data->countGame, 2);
  EXPECT_EQ(data->bossHp, 700);
  EXPECT_EQ(data->currentSkill, 2) << "the skill bought in the shop went into the stage entry";
}

TEST_F(LoadingTest, OnlineTheShopsReRollShowsAndTheServerEntersTheStage) {
  GameData* data = Session(true);
  data->battleFinish = 1;
  data->nextStage = BattleStage::B;
  server.Reply("BattleShop", server.Accepted(
                                 R"("ItemA":{"Cat":"A","Key":4,"Price":1},"ItemB":{"Cat":"B","Key":1,"Price":1},"CouldAds":true)"));
  server.Reply("BattleBuy", server.Accepted(R"("Buy":{"ID":"A4"})"));
  // Numbers unlike the offline ones: stage B gives the boss 700 hit points without a server, so
  // 321 shows that the reply was used.
  server.Reply("BattleEnter", server.Accepted(
                                  R"("Battle":{"Battle":{"Stage":2,"BossHp":321,"Souls":40,"SkillUsing":1,"SkillCount":2},"Prize":{"Souls":0,"Last":15}})"));
  Scene s = Build("Scene/Battle B");
  ASSERT_TRUE(Pump([&] { return s.shop.shop->clickable; }));
  EXPECT_TRUE(s.shop.shop->fadeExchange->gameObject()->activeSelf());

  s.shop.shop->OnClick_Buy("A");
  ASSERT_TRUE(Pump([&] { return s.shop.PopUp(); }));
  s.shop.shop->NoWait();
  ASSERT_TRUE(Pump([&] { return !scenes.empty(); }));
  // The whole sequence is compared: offers, purchase, stage entry, then the user's data. An extra,
  // repeated or misplaced request fails the test too.
  std::vector<std::string> order;
  for (const auto& r : server.Requests()) order.push_back(r.path);
  EXPECT_EQ(order, (std::vector<std::string>{"/BattleShop", "/BattleBuy", "/BattleEnter", "/UserLoad"}));
  EXPECT_EQ(server.RequestsFor("BattleEnter")[0].Field("Stage"), "2");
  EXPECT_EQ(data->bossHp, 321);
  EXPECT_EQ(data->lastSouls, 15);
  EXPECT_EQ(data->usingSkill, HeroSkill::ChainLock);
}

TEST_F(LoadingTest, TheReRollShowsOnlyOverOffersThatMayBeReRolled) {
  struct Case {
    const char* name;
    std::string reply;
    int status;
    bool reRoll;
  };
  // The offers become clickable in all four cases, the failed ones included; what differs is the
  // re-roll, which needs an accepted reply with CouldAds true. The last case has status 200, so
  // the status alone does not decide.
  const Case cases[] = {
      {"the server's offers with adverts", server.Accepted(R"("ItemA":{"Cat":"A","Key":1},"CouldAds":true)"), 200, true},
      {"the server's offers without adverts", server.Accepted(R"("ItemA":{"Cat":"A","Key":1},"CouldAds":false)"), 200,
       false},
      {"a failed request", "Internal Server Error", 500, false},
      {"a refused request", R"({"Result":"Refused"})", 200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Application::Reset();
    GameData* data = Session(true);
    data->battleFinish = 1;
    data->nextStage = BattleStage::B;
    server.Reply("BattleShop", c.reply, c.status);
    Scene s = Build("Scene/Battle B");
    ASSERT_TRUE(Pump([&] { return s.shop.shop->clickable; }));
    Frames(1);
    EXPECT_EQ(s.shop.shop->fadeExchange->gameObject()->activeSelf(), c.reRoll);
  }
}

TEST_F(LoadingTest, WhatTheShopAddedToTheMaximaLastsThroughTheStageEntry) {
  GameData* data = Session(true);
  data->player.hp = 1;  // 4 hit points
  data->player.mp = 0;  // 3 mana
  data->battleFinish = 1;
  data->nextStage = BattleStage::B;
  // The level gives 4, so this 5 holds one extra that the stage entry must not reset. Mana starts
  // at the level's 3, and the purchase below makes it 4.
  data->maxHp = 5;  // one bought in an earlier shop
  data->currentHp = 2;
  data->maxMp = 3;
  data->hasStage = false;
  server.Reply("BattleShop", server.Accepted(R"("ItemA":{"Cat":"A","Key":5},"CouldAds":false)"));
  server.Reply("BattleBuy", server.Accepted(R"("Buy":{"ID":"A5"})"));
  Scene s = Build("Scene/Battle B");
  ASSERT_TRUE(Pump([&] { return s.shop.shop->clickable; }));
  s.shop.shop->OnClick_Buy("A");
  ASSERT_TRUE(Pump([&] { return s.shop.PopUp(); }));
  EXPECT_EQ(data->maxMp, 4);
  s.shop.shop->NoWait();
  ASSERT_TRUE(Pump([&] { return !scenes.empty(); }));
  EXPECT_EQ(data->maxHp, 5);
  EXPECT_EQ(data->maxMp, 4);

  // A new run starts from the levels alone, whatever the last one bought.
  Engine::Application::Reset();
  scenes.clear();
  data = Session(false);
  data->player.hp = 1;
  data->maxHp = data->currentHp = 4;  // as the run start leaves them
  // More than the level gives, as if bought in an earlier run: entering the first stage must bring
  // 7 back down to 3.
  data->maxMp = 7;
  Scene fresh = Build();
  Frames(2);
  fresh.skill.chooser->OnClick_Go();
  ASSERT_TRUE(StepUntil([&] { return !scenes.empty(); }, 6));
  EXPECT_EQ(data->maxHp, 4);
  EXPECT_EQ(data->maxMp, 3);
}

TEST_F(LoadingTest, ATargetThatIsNoBattleLoadsAtOnceAfterTheDelay) {
  GameData* data = Session(false);
  Scene s = Build("Scene/Target", false);
  Frames(1);
  EXPECT_FALSE(SkillShown(s));
  EXPECT_FALSE(s.shop.Open());
  ASSERT_TRUE(StepUntil([&] { return !scenes.empty(); }, 4));
  // With no panel to close, the half second before the card falls away: the load comes at 3 s, not
  // 3.5 s.
  EXPECT_NEAR(Engine::Time::time(), 3.f, 0.05f);
  EXPECT_EQ(scenes, std::vector<std::string>{"All Game/Scene/Target"});
  EXPECT_FALSE(data->hasStage);
  EXPECT_FALSE(LogMentions("Enter Next Battle"));
}

TEST_F(LoadingTest, ATargetThatIsNoSceneGoesBackToTheMenuInsteadOfWaiting) {
  // The menu has to be registered, or the way back would itself lead to no scene. One registration
  // serves both passes of the loop, although each resets the application.
  Engine::SceneManager::Register(Loading::kMenuScene, [] { GameObject::Create("Menu"); });
  for (bool isBattle : {true, false}) {
    SCOPED_TRACE(isBattle);
    Engine::Application::Reset();
    scenes.clear();
    logs.clear();
    Session(false);
    Build("Scene/Battle -2147483648", isBattle);
    // A limit of 1 s is below the card's 3 s, so the way back must not sit out the delay.
    ASSERT_TRUE(StepUntil([&] { return !scenes.empty(); }, 1));
    EXPECT_EQ(scenes, std::vector<std::string>{Loading::kMenuScene});
    EXPECT_TRUE(LogMentions("All Game/Scene/Battle -2147483648"));
  }
}

TEST_F(LoadingTest, TheStageCardNamesTheNextStageAndMarksTheOnesCleared) {
  struct Case {
    BattleStage stage;
    const char* title;
    const char* name;
  };
  const Case cases[] = {{BattleStage::A, "Stage 1", "The Bull"}, {BattleStage::B, "Stage 2", "The Dog"},
                        {BattleStage::C, "Stage 3", "The Cat"},  {BattleStage::D, "Stage 4", "The Bat"},
                        {BattleStage::E, "Stage 5", "The Knight"}, {BattleStage::F, "Stage 6", "The End"},
                        {BattleStage::S, "Stage 0", "SECRET"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Engine::Application::Reset();
    Session(false)->nextStage = c.stage;
    GameObject* card = GameObject::Create("Card");
    auto* display = card->AddComponent<Game::Menu::LoadDisplay>();
    for (int i = 0; i < 5; ++i) {
      display->door.emplace_back(GameObject::Create("Door", card->transform())->AddComponent<Engine::Image>());
      display->clear.emplace_back(GameObject::Create("Clear", card->transform())->AddComponent<Engine::Image>());
    }
    display->stageTitle = GameObject::Create("Title", card->transform())->AddComponent<Engine::Text>();
    display->stageName = GameObject::Create("Name", card->transform())->AddComponent<Engine::Text>();
    display->loadText = GameObject::Create("Load", card->transform())->AddComponent<Engine::Text>();
    Frames(1);
    EXPECT_EQ(display->stageTitle->text, c.title);
    EXPECT_EQ(display->stageName->text, c.name);
    // Stage 3 as an example: door 2 is on and the other four are off, while clear marks 0 and 1
    // are on. Stage 6 lies past the last door, so no door shows and all five marks do.
    int number = static_cast<int>(c.stage);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(display->door[static_cast<size_t>(i)]->gameObject()->activeSelf(), number == i + 1) << i;
      EXPECT_EQ(display->clear[static_cast<size_t>(i)]->gameObject()->activeSelf(), number > i + 1) << i;
    }
  }
}

TEST_F(LoadingTest, LoadingLinesGrowADotAtATime) {
  Session(false);
  GameObject* card = GameObject::Create("Card");
  auto* display = card->AddComponent<Game::Menu::LoadDisplay>();
  // The card gets its loading line alone: with no doors, marks or titles set it must still start
  // and run.
  display->loadText = card->AddComponent<Engine::Text>();
  GameObject* label = GameObject::Create("NowLoading");
  auto* now = label->AddComponent<Engine::Text>();
  label->AddComponent<Game::Menu::LoadingText>();
  struct Sample {
    float at;
    const char* card;
    const char* now;
  };
  // Half a second per dot on the card, 0.4 s per dot on the label.
  const Sample samples[] = {{0.25f, "Loading", "Now Loading"},   {0.6f, "Loading.", "Now Loading."},
                            {1.1f, "Loading..", "Now Loading.."}, {1.7f, "Loading...", "Now Loading"},
                            {2.3f, "Loading", "Now Loading."}};
  // Times are absolute, so the samples must stay in rising order. Each line goes through four
  // states, so the card repeats after 2 s and the label after 1.6 s: at 1.7 s the card has three
  // dots while the label is back at none, and at 2.3 s the card has none and the label one.
  for (const Sample& s : samples) {
    StepUntil([&] { return Engine::Time::time() >= s.at; }, 3);
    SCOPED_TRACE(Engine::Time::time());
    EXPECT_EQ(display->loadText->text, s.card);
    EXPECT_EQ(now->text, s.now);
  }
}
