// The sixteen endpoints on the wire: each form in the server's order, the log upload, what the
// callbacks get, and the session state's server calls.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include <unistd.h>

#include "engine/core/Core.h"
#include "engine/platform/Files.h"
#include "services/net/APIs.h"
#include "services/net/InstallServerCalls.h"
#include "services/state/GameData.h"
#include "services/state/SaveData.h"
#include "services/state/ServerCalls.h"
#include "support/FakeGameServer.h"

using namespace Game;
using namespace Game::APIs;
using TestSupport::NameValues;
using TestSupport::RecordedRequest;

namespace {

// Drives the endpoint wrappers against a fake game server and compares what arrives there with
// what each call should send. SetUp fills the shared GameData and SaveData singletons, the Post
// and Put functions read those values, and the server records the requests for the checks. A call
// only queues its request and returns a Wait, so a test pumps frames until waitFlag drops before
// it looks at the server or at callback results. The last test goes through the ServerCalls table
// instead of naming the endpoints directly.
class EndpointTest : public TestSupport::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    // These values come back as numbers in the expected forms: ChainLock is sent as Skill 1,
    // currentSkill 2 as Count, ExpertMode as Difficult 1, bonusSouls 17 as Dodge and nextStage C
    // as Stage 3 of the prize form. Changing one here means changing those rows too.
    GameData* data = GameData::Share();
    data->token = "tok-9";
    data->usingSkill = HeroSkill::ChainLock;
    data->currentSkill = 2;
    data->ExpertMode = true;
    data->bonusSouls = 17;
    data->bossHp = 900;
    data->nextStage = BattleStage::C;
    SaveData* save = SaveData::Share();
    save->volume_Bgm = 1;
    save->volume_Sfx = 0;
    // Right2 is sent as Attack 3 and Left2 as Skill 1 in the UserConfig form.
    save->attackPlace = Placement::Right2;
    save->skillPlace = Placement::Left2;
    BattleLose::damaged = [] { return 250; };
  }
  void TearDown() override {
    // The damage hook and the server call table are static and would outlive the test, so both are
    // emptied here before the base fixture is taken down.
    BattleLose::damaged = nullptr;
    ServerCalls::Current() = {};
    GameServerTest::TearDown();
  }

  /// The one request that reached `key`.
  RecordedRequest Only(const char* key) {
    auto requests = server.RequestsFor(key);
    // This check does not stop the test. With no request, an empty record is returned, so the
    // caller's comparisons fail instead of reading past an empty vector.
    EXPECT_EQ(requests.size(), 1u) << key;
    return requests.empty() ? RecordedRequest{} : requests[0];
  }

  // Reads through apiSecret at each call, so the settings must be in GameData before a case table
  // is built from them.
  static const Game::ServerSettings& Secrets() { return *GameData::Share()->apiSecret; }
};

TEST_F(EndpointTest, EveryFormIsSentInTheServersOrder) {
  struct Case {
    const char* key;
    // The post is kept as a function so that building the table sends nothing; the expected
    // secrets, in contrast, are read while the table is built.
    std::function<std::shared_ptr<Wait>()> post;
    NameValues form;
  };
  // Fifteen endpoints take a form POST and are listed here; the sixteenth, UserLog, is a PUT of a
  // file and has its own test below.
  const Case cases[] = {
      {"UserCreate", [] { return UserCreate::Post(); }, {{"Secret", Secrets().userCreateSecret}}},
      {"UserLogin", [] { return UserLogin::Post(UserData{"u-1", "a-1"}); },
       {{"Secret", Secrets().userLoginSecret}, {"UID", "u-1"}, {"Access", "a-1"}}},
      {"UserLoad", [] { return UserLoad::Post(); }, {{"Token", "tok-9"}}},
      {"GameConfig", [] { return GameConfig::Post(); }, {{"Token", "tok-9"}}},
      {"GameGift", [] { return GameGift::Post("FreeSouls"); }, {{"Token", "tok-9"}, {"Item", "FreeSouls"}}},
      {"UserConfig", [] { return UserConfig::Post(); },
       {{"Token", "tok-9"}, {"BGM", "1"}, {"SFX", "0"}, {"Attack", "3"}, {"Skill", "1"}}},
      {"UserLevelUp", [] { return UserLevelUp::Post(36); }, {{"Token", "tok-9"}, {"Item", "36"}}},
      {"UserSkillSelect", [] { return UserSkillSelect::Post(HeroSkill::Incredible); },
       {{"Token", "tok-9"}, {"Skill", "3"}}},
      {"BattleEnter", [] { return BattleEnter::Post(BattleStage::D); },
       {{"Token", "tok-9"}, {"Stage", "4"}, {"Skill", "1"}, {"Count", "2"}, {"Difficult", "1"}}},
      {"BattleWin", [] { return BattleWin::Post(BattleStage::B, 83.9f); },
       {{"Token", "tok-9"}, {"Stage", "2"}, {"UsedTime", "83"}, {"Dodge", "17"}}},
      {"BattleLose", [] { return BattleLose::Post(BattleStage::E); },
       {{"Token", "tok-9"}, {"Stage", "5"}, {"BossHP", "900"}, {"Damaged", "250"}, {"Dodge", "17"}}},
      {"BattleContinue", [] { return BattleContinue::Post(BattleStage::A); }, {{"Token", "tok-9"}, {"Stage", "1"}}},
      {"BattlePrize", [] { return APIs::BattlePrize::Post(true); },
       {{"Token", "tok-9"}, {"Stage", "3"}, {"Bonus", Secrets().prizeWatched}}},
      {"BattleShop", [] { return BattleShop::Post(BattleStage::C); }, {{"Token", "tok-9"}, {"Stage", "3"}}},
      {"BattleBuy", [] { return BattleBuy::Post("H"); }, {{"Token", "tok-9"}, {"Buy", "H"}}},
  };
  std::vector<std::shared_ptr<Wait>> waits;
  // Everything is posted before the first frame is pumped, so the requests go through the queue
  // together and one endpoint's form would show values mixed in from another.
  for (const Case& c : cases) waits.push_back(c.post());
  ASSERT_TRUE(Pump([&] {
    // waitFlag stays true while a request is pending; one that is still set keeps the pump going.
    for (const auto& w : waits)
      if (w->waitFlag) return false;
    return true;
  }));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    RecordedRequest r = Only(c.key);
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.QueryParam("code"), server.Code(c.key));
    // The form is a list of pairs, so this comparison covers the order of the fields as well as
    // their values.
    EXPECT_EQ(r.form, c.form);
  }
}

TEST_F(EndpointTest, TheTokenComesFirstEvenWhenEmpty) {
  GameData::Share()->token.clear();
  auto wait = UserLoad::Post();
  ASSERT_TRUE(PumpUntilReleased(wait));
  // An empty token is still sent as a field with no value; it is not left out.
  EXPECT_EQ(Only("UserLoad").form, (NameValues{{"Token", ""}}));
}

TEST_F(EndpointTest, FormsHoldTheValuesOfTheMomentOfPosting) {
  GameData* data = GameData::Share();
  data->ExpertMode = false;
  auto enter = BattleEnter::Post(BattleStage::A);
  auto prize = APIs::BattlePrize::Post(false);
  // Both requests are still queued here. The prize must carry stage C, sent as 3, and not E, which
  // would be 5; likewise Difficult must stay 0 although ExpertMode is switched on before sending.
  data->nextStage = BattleStage::E;  // before anything is sent
  data->ExpertMode = true;
  ASSERT_TRUE(PumpUntilReleased(enter));
  ASSERT_TRUE(PumpUntilReleased(prize));
  EXPECT_EQ(Only("BattleEnter").Field("Difficult"), "0");
  EXPECT_EQ(Only("BattlePrize").Field("Stage"), "3");
  EXPECT_EQ(Only("BattlePrize").Field("Bonus"), Secrets().prizeNotWatched);
}

TEST_F(EndpointTest, UsedTimeIsTheWholeSecondsOfTheBattle) {
  // Fractions are cut, not rounded, so 83.9 gives 83. Negative, NaN and infinite times give 0, and
  // a finite time too large for the type gives its maximum. Converting such floats directly would
  // be undefined behaviour in C++, so the limits must be tested before the cast.
  const std::pair<float, std::int64_t> cases[] = {
      {83.9f, 83}, {0.99f, 0}, {3600.0f, 3600}, {-2.5f, 0}, {std::nanf(""), 0},
      {std::numeric_limits<float>::infinity(), 0}, {1e30f, std::numeric_limits<std::int64_t>::max()},
  };
  for (auto [seconds, whole] : cases) EXPECT_EQ(BattleWin::WholeSeconds(seconds), whole) << seconds;
}

TEST_F(EndpointTest, TheLogUploadIsAPutOfTheFileWithItsHeaders) {
  // The process id keeps test processes running side by side from writing to the same file.
  auto file = std::filesystem::temp_directory_path() / ("net-upload-" + std::to_string(::getpid()) + ".txt");
  // The explicit length keeps the string from ending at the embedded zero. It counts 23 written
  // bytes plus the literal's closing zero, so 24 is also the most that may be read here. The 0xFF
  // and 0xFE bytes are not valid UTF-8 and show that the body is sent as raw bytes.
  const std::string bytes("[12:00:00] line\n\0\xff\xfe end", 24);
  ASSERT_TRUE(Engine::Files::WriteBytes(file, bytes));
  bool accepted = false;
  auto wait = UserLog::Put(file, "20240131", "", [&](const UserLog::Response&) { accepted = true; });
  ASSERT_TRUE(PumpUntilReleased(wait));
  // Removed only once the wait is released, so the file is there however late the upload reads it.
  std::filesystem::remove(file);
  EXPECT_TRUE(accepted);

  RecordedRequest r = Only("UserLog");
  EXPECT_EQ(r.method, "PUT");
  EXPECT_EQ(r.QueryParam("code"), server.Code("UserLog"));
  EXPECT_EQ(r.body, bytes);
  EXPECT_EQ(r.Header("Content-Type"), "application/octet-stream");
  std::vector<std::string> order;
  // Only the three headers of the upload are collected, in order of arrival; the others that an
  // HTTP client adds are skipped. The empty Reason must still be present.
  for (const auto& [name, value] : r.headers)
    if (name == "Token" || name == "LogDate" || name == "Reason") order.push_back(name + "=" + value);
  EXPECT_EQ(order, (std::vector<std::string>{"Token=tok-9", "LogDate=20240131", "Reason="}));
}

TEST_F(EndpointTest, AnUnreadableLogFilePostsNothing) {
  bool accepted = false;
  auto wait = UserLog::Put("/nonexistent/Upload_1.txt", "20240131", "", [&](const UserLog::Response&) {
    accepted = true;
  });
  // The caller still gets a wait, already released, so code that waits on it cannot hang.
  EXPECT_FALSE(wait->waitFlag);
  EXPECT_EQ(Morvanta::APIs::API::Count(), 0);
  // One more frame gives a wrongly queued request or callback the chance to show itself.
  Engine::Application::Step();
  EXPECT_FALSE(accepted);
  EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(EndpointTest, CallbacksGetTheValuesTheirEndpointsPromise) {
  server.Reply("UserCreate", server.Accepted(R"("UID":"u-77","Access":"a-77")"));
  server.Reply("UserLogin", server.Accepted(R"("UID":"u-77","Token":"t-77")"));
  server.Reply("BattleBuy", server.Accepted(R"("Buy":{"ID":"Revive","Desc":"One more life","Price":300},)"
                                            R"("OldSoul":1000,"NewSoul":700)"));
  UserData user;
  std::string token;
  bool continued = false;
  std::optional<BattleBuy::Response> bought;
  // The callbacks receive different things: the new account, the bare token, a plain true, and for
  // BattleBuy the whole reply record.
  std::vector<std::shared_ptr<Wait>> waits = {
      UserCreate::Post([&](const UserData& u) { user = u; }),
      UserLogin::Post(UserData{"u-77", "a-77"}, [&](const std::string& t) { token = t; }),
      BattleContinue::Post(BattleStage::B, [&](bool ok) { continued = ok; }),
      BattleBuy::Post("L", [&](const BattleBuy::Response& r) { bought = r; }),
  };
  for (const auto& w : waits) ASSERT_TRUE(PumpUntilReleased(w));
  EXPECT_EQ(user.uid, "u-77");
  EXPECT_EQ(user.access, "a-77");
  EXPECT_EQ(token, "t-77");
  EXPECT_TRUE(continued);
  // Both the reply and its Buy member are optional, and the checks below dereference them, so the
  // test has to stop here if either is empty.
  ASSERT_TRUE(bought && bought->Buy);
  EXPECT_EQ(bought->Buy->ID, "Revive");
  EXPECT_EQ(bought->Buy->Price, 300);
  EXPECT_EQ(bought->NewSoul, 700);
}

TEST_F(EndpointTest, ARefusedReplyCallsNothing) {
  // The refusal is set for the whole endpoint list, so no call below can succeed through a default
  // reply.
  for (std::string_view key : Game::Settings::kEndpoints) server.Reply(key, R"({"Result":"NoSession"})");
  int calls = 0;
  std::vector<std::shared_ptr<Wait>> waits = {
      UserCreate::Post([&](const UserData&) { ++calls; }),
      UserLogin::Post(UserData{"u", "a"}, [&](const std::string&) { ++calls; }),
      BattleContinue::Post(BattleStage::B, [&](bool) { ++calls; }),
      BattleWin::Post(BattleStage::B, 10, [&](const BattleWin::Response&) { ++calls; }),
  };
  for (const auto& w : waits) ASSERT_TRUE(PumpUntilReleased(w));
  EXPECT_EQ(calls, 0);
}

TEST_F(EndpointTest, TheSessionStatesServerCallsReachTheEndpoints) {
  // Fills the ServerCalls table used below; TearDown empties it again.
  InstallServerCalls();
  server.Reply("GameConfig", server.Accepted(R"("LevelUp":{"MaxHp":4},"EnableExpert":true,"ExpertVersion":21)"));
  server.SetUtc("1700000123");
  server.Reply("UserLoad", server.Accepted(R"("Save":{"Souls":55},"Record":{"StageA":{"Enter":2}})"));

  GameData* data = GameData::Share();
  auto config = data->RefreshConfig();
  ASSERT_TRUE(config);
  ASSERT_TRUE(PumpUntilReleased(config));
  // The new level values and the expert switch must already be in GameData when the wait is
  // released, as no further frame is run before they are read.
  EXPECT_EQ(data->level.MaxHp, 4);
  EXPECT_TRUE(data->ExpertEnabled);

  std::optional<ServerCalls::UserLoadAnswer> answer;
  auto load = ServerCalls::Current().UserLoad([&](const ServerCalls::UserLoadAnswer& a) { answer = a; });
  ASSERT_TRUE(PumpUntilReleased(load));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->Result, "Accepted");
  EXPECT_EQ(answer->UTC, "1700000123");
  ASSERT_TRUE(answer->record.Save);
  EXPECT_EQ(answer->record.Save->Souls, 55);
  ASSERT_TRUE(answer->record.Record);
  EXPECT_EQ(answer->record.Record->StageA.Enter, 2);
  // StageA came with Enter only, so its Fastest keeps the no-time marker and does not turn into a
  // time of zero. World was absent and stays empty.
  EXPECT_EQ(answer->record.Record->StageA.Fastest, PlayRecords::kNoTime);
  EXPECT_FALSE(answer->record.World);

  bool entered = false;
  // The table's function must hand its stage on to the endpoint: B arrives at the server as 2.
  auto enter = ServerCalls::Current().BattleEnter(BattleStage::B, [&](const BattleEnterReply&) { entered = true; });
  ASSERT_TRUE(PumpUntilReleased(enter));
  EXPECT_TRUE(entered);
  EXPECT_EQ(Only("BattleEnter").Field("Stage"), "2");
}

}  // namespace
