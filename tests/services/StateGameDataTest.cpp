// GameData: the singleton, its creation step, the login predicates and the refresh of the server
// configuration.

#include <algorithm>

#include "StateFixture.h"

using namespace Game;
using namespace StateTest;

namespace {

class StateGameData : public StateFixture {};

int Count(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

}  // namespace

TEST_F(StateGameData, ShareMakesTheInstanceOnceWhenTheBootSceneDidNot) {
  GameData* made = GameData::Share();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->name(), "GameData");
  EXPECT_EQ(made->gameObject()->scene(), Engine::SceneManager::PersistentScene());
  EXPECT_EQ(GameData::Share(), made);
  EXPECT_EQ(Count(logs, "should not here"), 1);

  // The second instance is activated while the first still lives, and its creation step takes over
  // the singleton.
  GameData* later = MakeGameData();
  EXPECT_EQ(GameData::Share(), later) << "a later instance replaces an earlier one";
  const auto laterId = later->GetInstanceID();
  Engine::DestroyImmediate(later->gameObject());
  // Ids are compared rather than pointers, because a new object could be given the address just
  // freed.
  EXPECT_NE(GameData::Share()->GetInstanceID(), laterId);
  EXPECT_EQ(Count(logs, "should not here"), 2) << "a destroyed instance is made anew";
}

TEST_F(StateGameData, CreationSetsHitPointsAndManaFromTheLevelsAndClearsTheToken) {
  // Levels index a table of points and are clamped to its ends: level 2 of {5, 6, 7} gives 7,
  // level 50 gives 7 too, and mana level -3 reads the first built-in entry, 3. For the levels used
  // here the built-in tables give 3 + level, so hit-point level 4 is 7 and mana level 9 is 12.
  struct Case {
    int hp, mp;
    std::vector<int> hpTable;
    int maxHp, maxMp;
  };
  const Case cases[] = {
      {0, 0, {}, 3, 3},            // built-in tables
      {4, 9, {}, 7, 12},
      {2, 1, {5, 6, 7}, 7, 4},     // a table the scene supplies
      {50, -3, {5, 6, 7}, 7, 3},   // levels outside the tables
      {1, 0, {}, 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maxHp);
    GameData* data = MakeGameData([&](GameData& d) {
      d.player.hp = c.hp;
      d.player.mp = c.mp;
      if (!c.hpTable.empty()) d.heroSetting.Hp = c.hpTable;
      // Set before the creation step, so the empty token checked below shows that the step clears
      // it. A test that needs a token has to set it after MakeGameData.
      d.token = "stale";
    });
    EXPECT_EQ(data->maxHp, c.maxHp);
    EXPECT_EQ(data->currentHp, c.maxHp);
    EXPECT_EQ(data->maxMp, c.maxMp);
    EXPECT_TRUE(data->token.empty());
  }
}

TEST_F(StateGameData, ServerSettingsComeFromTheConfigurationUnlessTheSceneGaveThem) {
  EXPECT_EQ(GameData::ServerUrl(), Game::Settings::Get().server.baseUrl);
  // An apiSecret filled in before the creation step takes precedence; while there is none, as
  // above, the address comes from Settings.
  GameData* own = MakeGameData([](GameData& d) {
    d.apiSecret = ApiSecret{};
    d.apiSecret->baseUrl = "https://game.example/";
  });
  EXPECT_EQ(GameData::Share(), own);
  EXPECT_EQ(GameData::ServerUrl(), "https://game.example/");
}

TEST_F(StateGameData, LoginNeedsBothCredentialsAndAToken) {
  struct Case {
    const char* uid;
    const char* access;
    const char* token;
    bool exists, login;
  };
  // IsUserExist needs both uid and access and ignores the token, while HasLogin needs all three.
  // "u1" and "a1" without a token therefore exist but are not logged in.
  const Case cases[] = {
      {"", "", "", false, false},       {"u1", "", "t", false, false}, {"", "a1", "t", false, false},
      {"u1", "a1", "", true, false},    {"u1", "a1", "t", true, true},
  };
  GameData* data = MakeGameData();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.uid) + "/" + c.access + "/" + c.token);
    data->user = UserData{c.uid, c.access};
    data->token = c.token;
    EXPECT_EQ(data->IsUserExist(), c.exists);
    EXPECT_EQ(data->HasLogin(), c.login);
    EXPECT_EQ(GameData::User().uid, c.uid);
    EXPECT_EQ(GameData::Token(), c.token);
  }
}

TEST_F(StateGameData, SessionLogIsSetUpOncePerProcess) {
  // The writer belongs to the process, not to an instance, and an earlier test may already have
  // opened it. The expected number of set-ups is therefore 0 or 1, depending on what ran before.
  const bool openedBefore = SessionLog::IsOpen();
  int setUps = 0;
  auto writer = std::make_shared<Dunek::Tavro::Logging::Writer>(dataDir / "Log.txt");
  SessionLog::SetOpener([&] {
    ++setUps;
    return writer;
  });
  GameData* first = MakeGameData();
  auto firstLog = first->log;
  MakeGameData();
  // Reset clears the world and its instances, so Share has to make a new GameData, which must pick
  // up the same writer.
  Engine::Application::Reset();
  GameData* afterReset = GameData::Share();

  EXPECT_EQ(setUps, openedBefore ? 0 : 1);
  EXPECT_EQ(afterReset->log, firstLog) << "every instance shares the session's writer";
  if (!openedBefore) {
    EXPECT_EQ(firstLog, writer);
  }
  // The opener captures locals by reference, so it is taken out before they go out of scope.
  SessionLog::SetOpener({});
}

// ---- RefreshConfig ----

TEST_F(StateGameData, RefreshAsksAtMostOncePerThirtySecondsOfGameTime) {
  server.config = GameConfigReply{};
  server.Install();
  GameData* data = MakeGameData();

  auto wait = data->RefreshConfig();
  // RefreshConfig returns a wait when it sends a request and null while the configuration is still
  // fresh, so a caller has to check for null before polling.
  ASSERT_NE(wait, nullptr);
  EXPECT_FALSE(wait->KeepWaiting());
  EXPECT_EQ(server.configPosts, 1);

  RunFor(29.5f);
  EXPECT_EQ(data->RefreshConfig(), nullptr) << "still fresh";
  EXPECT_EQ(server.configPosts, 1);

  // 29.5 + 1.0 = 30.5 s since the reply, which is past the thirty seconds.
  RunFor(1.0f);
  EXPECT_NE(data->RefreshConfig(), nullptr);
  EXPECT_EQ(server.configPosts, 2);
}

TEST_F(StateGameData, RefreshFreshnessFollowsScaledGameTime) {
  server.config = GameConfigReply{};
  server.Install();
  GameData* data = MakeGameData();
  data->RefreshConfig()->KeepWaiting();

  Engine::Time::setTimeScale(0.5f);
  RunFor(40.0f);  // 20 s of game time
  // Measured in real time, the 40 s would have made the configuration stale; only the scaled 20 s
  // keep it fresh.
  EXPECT_EQ(data->RefreshConfig(), nullptr);
  EXPECT_EQ(server.configPosts, 1);
  Engine::Time::setTimeScale(1);
}

TEST_F(StateGameData, FailedRefreshLeavesEverythingAndAsksAgain) {
  server.Install();  // no reply: every request fails
  GameData* data = MakeGameData();
  data->ExpertEnabled = true;

  auto first = data->RefreshConfig();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->KeepWaiting());
  EXPECT_TRUE(data->ExpertEnabled);
  EXPECT_EQ(data->heroSetting.Hp, HeroSetting::BuiltIn().Hp);

  RunFor(0.5f);
  EXPECT_NE(data->RefreshConfig(), nullptr) << "a failure leaves the configuration stale";
  EXPECT_EQ(server.configPosts, 2);
}

TEST_F(StateGameData, RefreshReplacesTheTablesTheReplyCarries) {
  server.config = Parse<GameConfigReply>(
      R"({"Result":"Accepted","Hero":{"Hp":[20,30]},"Gift":{"SoulBonus":[]},"EnableExpert":true})");
  server.Install();
  GameData* data = MakeGameData([](GameData& d) { d.level.SoulHp = {7, 8, 9}; });

  data->RefreshConfig()->KeepWaiting();
  EXPECT_EQ(data->level.SoulHp, (std::vector<int>{7, 8, 9})) << "no LevelUp: the price table stays";
  EXPECT_EQ(data->heroSetting.Hp, (std::vector<int>{20, 30}));
  EXPECT_EQ(data->heroSetting.Mp, HeroSetting::BuiltIn().Mp) << "the new table fills its gaps with built-in values";
  // Level 5 is past the end of {20, 30}, so the last entry is read.
  EXPECT_EQ(data->heroSetting.HpAt(5), 30);
  // The reply's SoulBonus is empty, so 120 can't come from it: an empty list falls back to the
  // built-in values.
  EXPECT_EQ(data->giftSetting.SoulBonusAt(2), 120);
}

TEST_F(StateGameData, ExpertRunsNeedTheServerAndAnOlderExpertVersion) {
  struct Case {
    const char* reply;
    bool enabled;
  };
  // The limit lies between 21 and 22: version 21 still allows expert runs and 22 doesn't. A reply
  // without EnableExpert counts as false, however low its version.
  const Case cases[] = {
      {R"({"EnableExpert":true,"ExpertVersion":21})", true},
      {R"({"EnableExpert":true,"ExpertVersion":22})", false},
      {R"({"EnableExpert":true,"ExpertVersion":40})", false},
      {R"({"EnableExpert":true})", true},  // counts as version 1
      {R"({"EnableExpert":false,"ExpertVersion":21})", false},
      {R"({"ExpertVersion":1})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    Engine::Application::Reset();
    server.config = Parse<GameConfigReply>(c.reply);
    server.Install();
    GameData* data = MakeGameData([](GameData& d) { d.ExpertEnabled = true; });
    data->RefreshConfig()->KeepWaiting();
    EXPECT_EQ(data->ExpertEnabled, c.enabled);
  }
}

TEST_F(StateGameData, ReplyAfterTheInstanceIsGoneIsDropped) {
  server.config = GameConfigReply{};
  server.Install();
  GameData* data = MakeGameData();
  auto wait = data->RefreshConfig();
  Engine::DestroyImmediate(data->gameObject());
  EXPECT_FALSE(wait->KeepWaiting());  // runs the callback; must not touch the destroyed instance
}
