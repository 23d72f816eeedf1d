// The session state against a fake game server, through the real request client: what the
// configuration refresh, the battle entry and the player-record reload send and take.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <unistd.h>

#include "engine/platform/FileWriter.h"
#include "engine/platform/Files.h"
#include "services/net/InstallServerCalls.h"
#include "services/state/GameData.h"
#include "services/state/ServerCalls.h"
#include "support/FakeGameServer.h"
#include "support/World.h"

using namespace Game;

namespace {

// Runs the session's configuration refresh and battle entry through the real request client and
// checks both the form fields sent and the state taken from the replies. A test sets up its
// replies, makes a logged-in session, then pumps the engine until the wait is released or the
// coroutine ends. An accepted battle entry while online leads on to a record reload, whose result
// reaches the hit points, the game count and the encrypted cache. A refused reply leaves built-in
// values in use.
class Runner : public Engine::Component {
  ENGINE_COMPONENT(Runner)
};

class StateServer : public TestSupport::GameServerTest {
 protected:
  // Connects the session's server calls to the real client and gives each test an empty data
  // folder, so no game.dat carries over from one test to the next.
  void SetUp() override {
    GameServerTest::SetUp();
    Game::APIs::InstallServerCalls();
    dataDir = test::FreshDataDir("state-server");
  }
  // The data path is cleared before the folder is deleted, so it does not go on naming a folder
  // that is gone.
  void TearDown() override {
    GameServerTest::TearDown();
    Engine::Files::SetDataDir({});
    std::filesystem::remove_all(dataDir);
  }

  /// A logged-in session made the way the boot scene makes it.
  static GameData* Session() {
    GameData* data = Engine::GameObject::Create("GameData")->AddComponent<GameData>();
    data->user = UserData{"u-1", "a-1"};
    data->token = "t-1";
    return data;
  }

  // A coroutine needs a component to run on, so each call makes a new Runner. The routine is moved
  // into it and polled through the handle.
  static bool RunToEnd(Engine::Routine routine) {
    auto* runner = Engine::GameObject::Create("Runner")->AddComponent<Runner>();
    Engine::RoutineHandle handle = runner->StartCoroutine(std::move(routine));
    return Pump([&] { return !handle.IsRunning(); });
  }

  std::filesystem::path dataDir;
};

}  // namespace

TEST_F(StateServer, RefreshTakesTheTablesFromAnAcceptedReply) {
  server.Reply("GameConfig",
               server.Accepted(R"("Hero":{"Hp":[20,30,40]},"LevelUp":{"MaxHp":3},"EnableExpert":true,"ExpertVersion":21)"));
  GameData* data = Session();
  auto wait = data->RefreshConfig();
  // A null result means no request was needed, so this shows that one was started and there is
  // something to wait for.
  ASSERT_NE(wait, nullptr);
  ASSERT_TRUE(PumpUntilReleased(wait));

  EXPECT_EQ(data->heroSetting.Hp, (std::vector<int>{20, 30, 40}));
  EXPECT_EQ(data->level.MaxHp, 3);
  EXPECT_TRUE(data->ExpertEnabled);
  auto sent = server.RequestsFor("GameConfig");
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_FALSE(sent[0].form.empty());
  EXPECT_EQ(sent[0].form[0], (std::pair<std::string, std::string>{"Token", "t-1"}));
  EXPECT_EQ(data->RefreshConfig(), nullptr) << "fresh for 30 s";
}

TEST_F(StateServer, RefusedRefreshChangesNothingAndAsksAgain) {
  // The body carries usable tables on purpose: only its Result stands in the way of taking them.
  server.Reply("GameConfig", R"({"Result":"Refused","Hero":{"Hp":[20]},"EnableExpert":true})");
  GameData* data = Session();
  ASSERT_TRUE(PumpUntilReleased(data->RefreshConfig()));
  EXPECT_EQ(data->heroSetting.Hp, HeroSetting::BuiltIn().Hp);
  EXPECT_FALSE(data->ExpertEnabled);
  // A refusal does not start the 30 seconds of freshness, so the very next call sends a request
  // again.
  EXPECT_NE(data->RefreshConfig(), nullptr);
}

TEST_F(StateServer, OnlineBattleEntryAsksForTheStageAndReloadsTheRecord) {
  server.Reply("BattleEnter", server.Accepted(R"("Battle":{"Battle":{"Stage":2,"Souls":80,"BossHp":750,)"
                                              R"("DodgeBonus":25,"SkillUsing":1,"SkillCount":3,"Difficult":0},)"
                                              R"("Prize":{"Souls":0,"Last":40}})"));
  server.Reply("UserLoad", server.Accepted(R"("Save":{"Souls":600,"Hp":4},"Record":{"StageA":{"Enter":2}})"));
  GameData* data = Session();
  // The record is reloaded only in an online session; the refused entry below leaves this flag
  // alone and sends no UserLoad.
  data->Offline = false;
  data->nextStage = BattleStage::B;
  data->usingSkill = HeroSkill::ChainLock;
  data->currentSkill = 3;
  ASSERT_TRUE(RunToEnd(data->NextStage()));

  auto entered = server.RequestsFor("BattleEnter");
  ASSERT_EQ(entered.size(), 1u);
  // Enums travel as numbers: stage B is sent as 2 and ChainLock as 1.
  EXPECT_EQ(entered[0].Field("Stage"), "2");
  EXPECT_EQ(entered[0].Field("Skill"), "1");
  EXPECT_EQ(entered[0].Field("Count"), "3");
  EXPECT_EQ(entered[0].Field("Difficult"), "0");
  EXPECT_EQ(server.RequestsFor("UserLoad").size(), 1u);

  EXPECT_EQ(data->bossHp, 750);
  EXPECT_EQ(data->bossSouls, 80);
  EXPECT_EQ(data->dodgeLimit, 25);
  EXPECT_EQ(data->lastSouls, 40);
  EXPECT_EQ(data->player.soul, 600);
  // The saved Hp of 4 is a level, not hit points, and the built-in table gives 7 for level 4. The
  // reload must therefore finish before the maximum is worked out.
  EXPECT_EQ(data->maxHp, 7) << "hit points from the reloaded level";
  // The reloaded record has 2 entries for Stage A and no other stage.
  EXPECT_EQ(data->countGame, 2);

  Engine::FileWriter::Flush();  // saves land on the file writer's thread
  auto cache = Engine::Files::ReadText(Engine::Files::DataPath("game.dat"));
  ASSERT_TRUE(cache);
  auto text = PlayerData::Decrypt(*cache);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find(R"("Result":"Accepted")"), std::string::npos);
  EXPECT_NE(text->find(R"("Souls":600)"), std::string::npos);
}

TEST_F(StateServer, RefusedBattleEntryUsesTheBuiltInValues) {
  server.Reply("BattleEnter", R"({"Result":"Refused"})");
  GameData* data = Session();
  data->nextStage = BattleStage::C;
  // The coroutine still runs to its end after a refusal, so the battle can start on the built-in
  // boss values.
  ASSERT_TRUE(RunToEnd(data->NextStage()));
  EXPECT_EQ(server.RequestsFor("BattleEnter").size(), 1u);
  EXPECT_EQ(server.RequestsFor("UserLoad").size(), 0u) << "offline: the record is not reloaded";
  EXPECT_EQ(data->bossHp, 800);
  EXPECT_EQ(data->bossSouls, 0);
}
