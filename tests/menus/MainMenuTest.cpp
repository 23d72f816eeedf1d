/*
 * Drives the main menu in a headless world: starting normal and expert runs, showing the souls
 * balance, granting free souls for a watched video, and the debug entries. A test creates the
 * session, builds the menu and lets it open before pressing a button, with server replies queued
 * ahead of the call that needs them. Results are read back from the GameData session, from the
 * scene changes and log lines the fixture records, and from the requests that reached the fake
 * server. Looped cases reset the world before building a new session and menu.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "battle/ui/SoulCountor.h"
#include "menus/MainMenu.h"
#include "menus/MenuFixture.h"

using namespace MenuTests;
using Game::BattleStage;
using Game::HeroSkill;
using Game::MainMenu;

namespace {

class MainMenuTest : public MenuTest {
 protected:
  /// The menu with its souls number and free-souls button, as the menu scene holds it.
  MainMenu* BuildMenu() {
    // The menu is only assembled here; callers step frames or pump afterwards so that its opening
    // runs before they press a button.
    GameObject* root = GameObject::Create("MainMenu");
    auto* menu = root->AddComponent<MainMenu>();
    GameObject* souls = GameObject::Create("Souls", root->transform());
    // Two levels share one name: the menu's soul is the counter component, and the counter's own
    // soul is the text element that SoulsText reads.
    menu->soul = souls->AddComponent<Game::UI::SoulCountor>();
    menu->soul->soul = souls->AddComponent<Engine::Text>();
    menu->adsSouls = GameObject::Create("FreeSouls", root->transform());
    return menu;
  }
  static std::string SoulsText(MainMenu* menu) { return menu->soul->soul->text; }

  /// A run left behind by an earlier game: a revive taken, stages won, perks bought.
  static void Spent(GameData* d) {
    // The player's own level and skill are the source of the new run's values: level 2 gives the 5
    // hit points, and Assault replaces ChainLock as the skill in use.
    d->player.hp = 2;
    d->player.skill = HeroSkill::Assault;
    // The run's values from here to the mana extra differ from what a fresh run must hold, so a
    // field the start leaves alone fails its check.
    d->currentHp = 1;
    d->maxHp = 9;
    d->currentSkill = 0;
    d->reviveSkill = true;
    d->usingSkill = HeroSkill::ChainLock;
    d->nextStage = BattleStage::D;
    d->battleFinish = 3;
    d->battleContinue = 1;
    d->buyDodges = d->buyRevive = d->buyGolden = d->buySoulUp = d->buyFastMp = true;
    // The longer spell and the faster mana of the last battle of that run.
    d->incredibleExtra = 1.5f;
    d->mpRestoreExtra = 0.5f;
    // Only the normal case can see this flag change, from true to false; the expert case expects
    // true.
    d->ExpertMode = true;
  }
};

}  // namespace

TEST_F(MainMenuTest, StartingARunResetsItAndOpensTheLoadingScene) {
  struct Case {
    const char* name;
    // A pointer to the button's handler lets one body check both ways to start a run.
    void (MainMenu::*press)();
    bool expert;
  };
  for (const Case& c : {Case{"normal", &MainMenu::OnClick_StartBattle, false},
                        Case{"expert", &MainMenu::OnClick_StartExpert, true}}) {
    SCOPED_TRACE(c.name);
    Engine::Application::Reset();
    // Cleared after the reset, so that anything the reset itself adds to the list is dropped too.
    scenes.clear();
    GameData* data = Session(false);
    Spent(data);
    MainMenu* menu = BuildMenu();
    Frames(1);
    (menu->*c.press)();

    EXPECT_EQ(data->currentHp, 5) << "the hit points of level 2";
    EXPECT_EQ(data->maxHp, 5);
    EXPECT_EQ(data->currentSkill, 1);
    EXPECT_FALSE(data->reviveSkill) << "the extra life is bought in the shop, never carried over";
    EXPECT_EQ(data->usingSkill, HeroSkill::Assault);
    EXPECT_EQ(data->nextStage, BattleStage::A);
    EXPECT_EQ(data->battleFinish, 0);
    EXPECT_EQ(data->battleContinue, 0) << "the new run offers its revive again";
    EXPECT_FALSE(data->buyDodges || data->buyRevive || data->buyGolden || data->buySoulUp || data->buyFastMp);
    EXPECT_EQ(data->incredibleExtra, 1.f) << "a perk of the last run is not free in this one";
    EXPECT_EQ(data->mpRestoreExtra, 1.f);
    EXPECT_EQ(data->ExpertMode, c.expert);
    EXPECT_TRUE(Logged("Hero HP Lv: 2"));

    // The session is already reset inside the press, while the scene change waits for the next
    // frame.
    EXPECT_TRUE(scenes.empty());
    Frames(1);
    EXPECT_EQ(scenes, std::vector<std::string>{MainMenu::kLoadingScene}) << "a frame later";
    EXPECT_FALSE(Engine::AdService::BannerVisible());
  }
}

TEST_F(MainMenuTest, ASecondPressWhileTheRunStartsStartsNothing) {
  GameData* data = Session(false);
  MainMenu* menu = BuildMenu();
  Frames(1);
  // The three presses fall within one frame, before the loading scene is there. ExpertMode staying
  // false shows that the second press did not even rewrite the session.
  menu->OnClick_StartBattle();
  menu->OnClick_StartExpert();
  menu->OnClick_BuySouls();
  // One frame is enough for the first scene change; the extra two would reveal a second one.
  Frames(3);
  EXPECT_FALSE(data->ExpertMode);
  EXPECT_EQ(scenes.size(), 1u);
  EXPECT_FALSE(Logged("Ads: Play Reward video"));
}

TEST_F(MainMenuTest, OpeningLoggedInRefreshesTablesAndRecordThenShowsTheSouls) {
  GameData* data = Session(true);
  // Differs from the 12345 the server sends, so the text tells which of the two balances is on
  // show.
  data->player.soul = 10;
  // Set so that the check below can see the opening clear it; the offline test does the same.
  data->hasStage = true;
  server.Reply("GameConfig", server.Accepted(R"("Hero":{"Hp":[7,8,9]},"EnableExpert":false)"));
  server.Reply("UserLoad", server.Accepted(R"("Save":{"Souls":12345,"Hp":1,"Mp":0,"SkillUsing":3})"));
  MainMenu* menu = BuildMenu();
  Frames(1);
  EXPECT_EQ(SoulsText(menu), "10") << "the souls known so far, at once";
  // The new number depends on a server reply, so the test pumps until it appears instead of
  // counting frames.
  ASSERT_TRUE(Pump([&] { return server.RequestsFor("UserLoad").size() == 1 && SoulsText(menu) == "12,345"; }));
  EXPECT_EQ(server.RequestsFor("GameConfig").size(), 1u);
  // HpAt counts from 0, so index 1 of 7, 8, 9 is 8.
  EXPECT_EQ(data->heroSetting.HpAt(1), 8);
  EXPECT_FALSE(data->hasStage);
  EXPECT_TRUE(Logged("Ads: Menu Show"));
}

TEST_F(MainMenuTest, WithoutALoginTheMenuOpensWithoutAsking) {
  GameData* data = Session(false);
  data->player.soul = 1234567;
  data->hasStage = true;
  MainMenu* menu = BuildMenu();
  Frames(3);
  EXPECT_EQ(SoulsText(menu), "1,234,567");
  EXPECT_FALSE(data->hasStage);
  EXPECT_TRUE(Logged("Ads: Menu Show"));
  EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(MainMenuTest, AWatchedVideoGrantsFreeSoulsThroughTheServer) {
  GameData* data = Session(true);
  data->player.soul = 100;
  MainMenu* menu = BuildMenu();
  ASSERT_TRUE(Pump([&] { return Logged("Ads: Menu Show"); }));
  // The gift adds 1000 to the 100 souls held, and the session must take over the resulting 1100.
  server.Reply("GameGift", server.Accepted(R"("SoulGot":1000,"SoulOld":100,"SoulNew":1100)"));

  menu->OnClick_BuySouls();
  // Falls while the first press is still being served and must be ignored, hence the single gift
  // request below.
  menu->OnClick_BuySouls();
  // The routine in co spans the video, the gift request and the roll of the number, so its end
  // means the final balance is on show.
  ASSERT_TRUE(Pump([&] { return !menu->co.IsRunning(); }));
  auto gifts = server.RequestsFor("GameGift");
  ASSERT_EQ(gifts.size(), 1u);
  EXPECT_EQ(gifts[0].Field("Token"), "t-1");
  EXPECT_EQ(gifts[0].Field("Item"), "FreeSouls");
  EXPECT_EQ(data->player.soul, 1100);
  EXPECT_TRUE(Logged("AdsGetSouls:True, a:100, b:1100"));
  EXPECT_EQ(SoulsText(menu), "1,100") << "rolled up to the new balance";
  EXPECT_FALSE(menu->adsSouls->activeSelf());
}

TEST_F(MainMenuTest, FreeSoulsRollAtTheirPaceAndNoGrantHoldsTheRunStart) {
  struct Case {
    const char* name;
    int oldSouls, newSouls;
    float seconds;  // how long the number rolls
  };
  // The first case adds 2500 souls, and 2500 / 1000 gives 2.5 seconds. The second would need
  // almost 25 days at that pace, so it has to jump to its end, and it must show the largest int
  // without overflowing.
  const Case cases[] = {
      {"a grant with the top soul bonus", 100, 2600, 2.5f},  // 1000 souls a second
      {"2^31 - 1 souls", 0, std::numeric_limits<int>::max(), 0},  // no real grant: at once
  };
  // Strips the thousands separators, so "2,600" reads as 2600.
  auto shown = [](MainMenu* menu) {
    std::string digits = SoulsText(menu);
    std::erase(digits, ',');
    return std::stoll(digits);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Application::Reset();
    scenes.clear();
    logs.clear();
    GameData* data = Session(true);
    data->player.soul = c.oldSouls;
    server.Reply("GameGift", server.Accepted(R"("SoulGot":)" + std::to_string(c.newSouls - c.oldSouls) +
                                             R"(,"SoulOld":)" + std::to_string(c.oldSouls) + R"(,"SoulNew":)" +
                                             std::to_string(c.newSouls)));
    MainMenu* menu = BuildMenu();
    ASSERT_TRUE(Pump([&] { return Logged("Ads: Menu Show"); }));
    menu->OnClick_BuySouls();
    ASSERT_TRUE(Pump([&] { return LogMentions("AdsGetSouls:True"); }));
    // The grant is logged as the roll begins, so this moment is the zero point for the pace and
    // length checks.
    const float rolled = Engine::Time::time();
    if (c.seconds > 0) {
      StepFor(c.seconds / 2);
      // After about 1.25 seconds the number should be near 100 + 1250 = 1350. The time that really
      // passed is used because stepping can overshoot by part of a frame; the tolerance of 60
      // souls equals 0.06 seconds of rolling.
      EXPECT_NEAR(shown(menu), c.oldSouls + 1000 * (Engine::Time::time() - rolled), 60);
      menu->OnClick_StartBattle();
      Frames(1);
      EXPECT_TRUE(scenes.empty()) << "the run starts once the roll is over";
    }
    // The half second is slack for the wait; the next check holds the roll to within 0.1 seconds
    // of its length.
    ASSERT_TRUE(StepUntil([&] { return !menu->co.IsRunning(); }, c.seconds + 0.5f));
    EXPECT_NEAR(Engine::Time::time() - rolled, c.seconds, 0.1f);
    EXPECT_EQ(shown(menu), c.newSouls);
    menu->OnClick_StartBattle();
    Frames(1);
    EXPECT_EQ(scenes, std::vector<std::string>{MainMenu::kLoadingScene});
  }
}

TEST_F(MainMenuTest, NoFreeSoulsForAVideoNotWatchedOrARefusedGift) {
  struct Case {
    const char* name;
    const char* video;
    int status;
    // A video that was not watched to its end must never reach the server, so it expects 0
    // requests; a refused gift expects 1.
    size_t gifts;
    const char* line;  // the log line of the grant, or none
  };
  for (const Case& c : {Case{"skipped", "Skipped", 200, 0, nullptr}, Case{"failed video", "Failed", 200, 0, nullptr},
                        Case{"refused", "Finished", 403, 1, "AdsGetSouls:False, a:0, b:0"}}) {
    SCOPED_TRACE(c.name);
    Engine::Application::Reset();
    // Requests are counted per case, so those of the previous round must go.
    server.ClearRequests();
    logs.clear();
    // Writes shared settings that outlive the case; the fixture's SetUp puts "Finished" back for
    // the next test.
    SetVideo(c.video);
    GameData* data = Session(true);
    data->player.soul = 100;
    // The refusal carries no soul numbers, which is why its log line shows 0 for both while the
    // balance keeps its 100.
    server.Reply("GameGift", c.status == 200 ? server.Accepted() : R"({"Result":"Refused"})", c.status);
    MainMenu* menu = BuildMenu();
    Frames(1);
    menu->OnClick_BuySouls();
    ASSERT_TRUE(Pump([&] { return !menu->co.IsRunning(); }));
    EXPECT_EQ(server.RequestsFor("GameGift").size(), c.gifts);
    EXPECT_EQ(data->player.soul, 100);
    EXPECT_TRUE(menu->adsSouls->activeSelf()) << "the button stays";
    if (c.line) {
      EXPECT_TRUE(Logged(c.line));
    } else {
      EXPECT_FALSE(LogMentions("AdsGetSouls"));
    }
    // The button works again.
    menu->OnClick_BuySouls();
    // A running routine is enough to show that the button is live; the second video is not waited
    // for.
    EXPECT_TRUE(menu->co.IsRunning());
  }
}

TEST_F(MainMenuTest, TestEntriesWorkOnlyWithTheDebugMenuOn) {
  struct Case {
    void (MainMenu::*press)();
    BattleStage stage;
  };
  const Case cases[] = {{&MainMenu::OnClick_DebugBattle1, BattleStage::A},
                        {&MainMenu::OnClick_DebugBattle2, BattleStage::B},
                        {&MainMenu::OnClick_DebugBattle3, BattleStage::C},
                        {&MainMenu::OnClick_DebugBattle4, BattleStage::D},
                        {&MainMenu::OnClick_DebugBattle5, BattleStage::E}};
  for (bool on : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(on ? "on, " : "off, ") + Game::ToString(c.stage));
      Engine::Application::Reset();
      scenes.clear();
      SetDebugMenu(on);
      GameData* data = Session(false);
      // F belongs to none of the entries, so a stage that was left alone cannot be mistaken for
      // one that was set.
      data->nextStage = BattleStage::F;
      data->ExpertMode = true;
      MainMenu* menu = BuildMenu();
      Frames(1);
      (menu->*c.press)();
      // Steps past the frame in which a scene would change, so that the disabled entries get the
      // chance to show a wrong one.
      Frames(3);
      EXPECT_EQ(data->nextStage, on ? c.stage : BattleStage::F);
      if (on) {
        EXPECT_FALSE(data->ExpertMode);
      }
      EXPECT_EQ(scenes.size(), on ? 1u : 0u);
    }
    // The ending entry has no stage and loads another scene, so it is checked outside the table,
    // once per setting and in a fresh world.
    Engine::Application::Reset();
    scenes.clear();
    Session(false);
    MainMenu* menu = BuildMenu();
    Frames(1);
    menu->OnClick_DebugEnding();
    Frames(1);
    EXPECT_EQ(scenes, on ? std::vector<std::string>{MainMenu::kEndingScene} : std::vector<std::string>{});
  }
}
