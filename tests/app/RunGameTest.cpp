// Whole games through the executable, headless, driven by its input script: the boot, the menu,
// a run with the skill chooser, stage A won, the shop and the second battle fought, once against
// the fake game server and once offline.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "services/files/UserFile.h"
#include "services/settings/GameSettings.h"
#include "services/state/PlayerData.h"
#include "support/FakeGameServer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

class RunGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("BOSSRUSH_BIN");
    ASSERT_NE(bin, nullptr) << "the test runner sets BOSSRUSH_BIN to the executable";
    binary = bin;
    std::string pattern = (fs::temp_directory_path() / "bossrush-run-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    data = dir / "data";
    fs::create_directories(data);
    Game::Settings::Reset();  // the save cache's key, for the files written and read here
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  /// Runs the game headless for `seconds` with this configuration and input script; its output.
  std::string Play(const std::string& config, const std::vector<std::string>& script, double seconds) {
    std::ofstream(dir / "config.json") << config;
    std::ofstream in(dir / "input.txt");
    for (const auto& line : script) in << line << "\n";
    in.close();
    std::vector<std::string> args = {binary,         "--headless", "--data-dir", data.string(),
                                     "--config",     (dir / "config.json").string(),
                                     "--input",      (dir / "input.txt").string(),
                                     "--seconds",    std::to_string(seconds)};
    fs::path log = dir / "output.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, binary.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    EXPECT_EQ(rc, 0);
    int status = 0;
    if (rc == 0) waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit status " << status;
    return Read(log);
  }

  static std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  /// The scenes the game went through, from its "scene: ..." lines.
  static std::vector<std::string> Scenes(const std::string& output) {
    std::vector<std::string> scenes;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("scene: ", 0) == 0) scenes.push_back(line.substr(7));
    return scenes;
  }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  /// The script of a player: start a run, take the power strike, strike the boss with the
  /// attack button until it falls, buy the shop's first offer and go on. How long the boot and
  /// the requests take depends on the machine, so every press repeats until `until` (the start
  /// only until `startUntil`, before the run could be over), and lands whenever the game gets
  /// there; a press of a button that is not on screen does nothing.
  static std::vector<std::string> PlayerScript(double startUntil, double until) {
    std::vector<std::string> lines;
    for (double t = 1; t < until; t += 0.5) {
      if (t < startUntil) lines.push_back(Fixed(t) + " button Start");
      lines.push_back(Fixed(t + 0.1) + " button PowerUp");
      lines.push_back(Fixed(t + 0.2) + " button Go");
      lines.push_back(Fixed(t + 0.25) + " button Attack Button");
      lines.push_back(Fixed(t + 0.3) + " button BuyA");
      lines.push_back(Fixed(t + 0.4) + " button Leave");
    }
    return lines;
  }
  static std::string Fixed(double t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", t);
    return buffer;
  }

  std::string binary;
  fs::path dir, data;
};

const std::vector<std::string> kWholeRun = {
    "All Game/Scene/Boot",    "All Game/Scene/Menu",    "All Game/Scene/Loading", "All Game/Scene/Battle A",
    "All Game/Scene/Loading", "All Game/Scene/Battle B"};

/// The log from the second battle's loading on: the dog's battle, fought.
/// What `log` says after the battle scene `scene` loaded: the hero walked in against a boss of
/// `bossHp`, the boss acted, and the hero struck it when `struck`.
void ExpectBattleRan(const std::string& log, const std::string& scene, const std::string& bossHp, bool struck) {
  size_t at = log.find("LoadScene:" + scene);
  ASSERT_NE(at, std::string::npos) << scene;
  std::string battle = log.substr(at);
  std::vector<std::string> lines = {"WalkIn", "Boss HP:" + bossHp, "Boss.ActionEnd"};
  if (struck) lines.push_back("Damage boss:");
  for (const std::string& line : lines) EXPECT_NE(battle.find(line), std::string::npos) << scene << ": " << line;
}

void ExpectASecondBattleFought(const std::string& log, const std::string& bossHp) {
  ExpectBattleRan(log, "All Game/Scene/Battle B", bossHp, true);
}

}  // namespace

TEST_F(RunGameTest, OnlineARunGoesFromTheMenuThroughStageAAndTheShopToTheNextBattle) {
  TestSupport::FakeGameServer server;
  server.Reply("UserCreate", server.Accepted(R"("UID":"u-7","Access":"a-7")"));
  server.Reply("UserLogin", server.Accepted(R"("UID":"u-7","Token":"t-7")"));
  server.Reply("UserLoad", server.Accepted(
                               R"("Save":{"Souls":500,"Hp":0,"Mp":0,"Atk":0,"SkillUsing":4,"ads_Souls":4000000000},)"
                               R"("Record":{"StageA":{"Enter":1}})"));
  // The server makes the first battle short: a boss of 10 hit points falls at the first blow. The
  // second boss stands through the rest of the run.
  server.On("BattleEnter", [&server](const TestSupport::RecordedRequest& r) {
    std::string stage = r.Field("Stage").value_or("0");
    std::string hp = stage == "1" ? "10" : "100000";
    return TestSupport::FakeReply::Json(server.Accepted(
        R"("Battle":{"Battle":{"Stage":)" + stage + R"(,"BossHp":)" + hp + R"(,"Souls":20,"DodgeBonus":10,"SkillUsing":)" +
        r.Field("Skill").value_or("0") + R"(,"SkillCount":)" + r.Field("Count").value_or("1") +
        R"(,"Difficult":0},"Prize":{"Souls":0,"Last":0}})"));
  });
  server.Reply("BattleWin", server.Accepted(R"("SoulGot":20,"SoulOld":500,"SoulNew":520,"SoulSumGot":20)"));
  server.Reply("BattleShop", server.Accepted(
                                 R"("ItemA":{"Cat":"A","Key":4,"Price":50},"ItemB":{"Cat":"B","Key":2,"Price":50},)"
                                 R"("ItemC":{"Cat":"C","Key":2,"Price":80},"CouldAds":true)"));
  server.Reply("BattleBuy", server.Accepted(R"("Buy":{"ID":"A4","Price":50},"OldSoul":520,"NewSoul":470)"));
  // A log of an earlier session waits to be sent.
  std::ofstream(data / "Log.txt") << "an earlier session\n";

  std::string config = R"({"server":{"baseUrl":")" + server.BaseUrl() +
                       R"("},"reachability":"reachable","ads":{"headless":{"result":"Finished","delaySeconds":0.2}}})";
  std::string output = Play(config, PlayerScript(25, 75), 75);

  EXPECT_EQ(Scenes(output), kWholeRun) << output;

  // What the server saw, in order.
  std::vector<std::string> keys;
  for (const auto& r : server.Requests()) keys.push_back(r.path.substr(1));
  auto at = [&](const std::string& key, size_t from = 0) {
    auto it = std::find(keys.begin() + static_cast<long>(std::min(from, keys.size())), keys.end(), key);
    return static_cast<size_t>(it - keys.begin());
  };
  size_t create = at("UserCreate"), login = at("UserLogin"), upload = at("UserLog"), enterA = at("BattleEnter");
  size_t win = at("BattleWin"), shop = at("BattleShop"), buy = at("BattleBuy"), enterB = at("BattleEnter", enterA + 1);
  ASSERT_LT(enterB, keys.size()) << ::testing::PrintToString(keys);
  EXPECT_LT(create, login);
  EXPECT_LT(login, upload);
  EXPECT_LT(upload, enterA);
  EXPECT_LT(enterA, win);
  EXPECT_LT(win, shop);
  EXPECT_LT(shop, buy);
  EXPECT_LT(buy, enterB);
  const auto requests = server.Requests();
  EXPECT_EQ(requests[enterA].Field("Stage"), "1");
  EXPECT_EQ(requests[enterA].Field("Skill"), "4") << "the chooser's power strike";
  EXPECT_EQ(requests[enterA].Field("Count"), "1");
  EXPECT_EQ(requests[enterA].Field("Difficult"), "0");
  EXPECT_EQ(requests[enterA].Field("Token"), "t-7");
  EXPECT_EQ(requests[win].Field("Stage"), "1");
  EXPECT_EQ(requests[shop].Field("Stage"), "2");
  EXPECT_EQ(requests[buy].Field("Buy"), "A");
  EXPECT_EQ(requests[enterB].Field("Stage"), "2");
  EXPECT_EQ(server.RequestsFor("BattleBuy").size(), 1u);
  EXPECT_EQ(server.RequestsFor("GameGift").size(), 0u);

  // The files left behind: the account, the last record, this session's log; the old log sent.
  EXPECT_EQ(Game::UserFile::Read(data / "user.dat").value_or(Game::UserData{}).uid, "u-7");
  ASSERT_TRUE(fs::exists(data / "game.dat"));
  auto record = Game::PlayerData::Decrypt(Read(data / "game.dat"));
  ASSERT_TRUE(record.has_value());
  EXPECT_TRUE(Has(*record, R"("Souls":500)")) << *record;
  EXPECT_FALSE(fs::exists(data / "Upload_1.txt"));
  std::string log = Read(data / "Log.txt");
  for (const char* line : {"Loading, Choose skill:Assault", "Enter Next Battle:A", "Boss Hp:10", "Buy:A4",
                           "Next Scene:All Game/Scene/Battle B", "LoadScene:All Game/Scene/Battle B"})
    EXPECT_TRUE(Has(log, line)) << line;
  EXPECT_LT(log.find("Play BGM Loop"), log.find("Loading, Choose skill:Assault")) << "the menu's own music played";
  ExpectASecondBattleFought(log, "100000");
}

TEST_F(RunGameTest, OfflineARunGoesFromTheCachedRecordThroughStageAAndTheShopToTheNextBattle) {
  TestSupport::FakeGameServer server;  // configured, but never reached
  ASSERT_TRUE(Game::UserFile::Write(data / "user.dat", {"u-3", "a-3"}));
  // A strong hero from an earlier session's record.
  const std::string cached =
      R"({"Result":"Accepted","UTC":"1700000000","Save":{"Souls":777,"Hp":9,"Mp":9,"Atk":9,"SkillAssault":4,)"
      R"("SkillUsing":4},"Record":null,"Config":null})";
  std::string cipher = Game::PlayerData::Encrypt(cached).value_or("");
  ASSERT_FALSE(cipher.empty());
  std::ofstream(data / "game.dat") << cipher;
  std::ofstream(data / "Log.txt") << "an earlier session\n";

  std::string config = R"({"server":{"baseUrl":")" + server.BaseUrl() + R"("},"reachability":"none"})";
  // Offline the boot waits twice for the network before the menu opens.
  std::string output = Play(config, PlayerScript(30, 85), 85);

  EXPECT_EQ(Scenes(output), kWholeRun) << output;
  EXPECT_EQ(server.RequestCount(), 0u);

  EXPECT_EQ(Game::UserFile::Read(data / "user.dat").value_or(Game::UserData{}).uid, "u-3");
  EXPECT_EQ(Read(data / "game.dat"), cipher) << "offline nothing replaces the cached record";
  EXPECT_TRUE(fs::exists(data / "Upload_1.txt")) << "the old log waits for a session";
  std::string log = Read(data / "Log.txt");
  for (const char* line : {"Loading, Choose skill:Assault", "Boss Hp:600", "Damage boss:", "Buy:A",
                           "LoadScene:All Game/Scene/Battle B"})
    EXPECT_TRUE(Has(log, line)) << line;
  EXPECT_FALSE(Has(log, "BattleShop")) << "the shop rolled its own offers";
  ExpectASecondBattleFought(log, "700");
}

TEST_F(RunGameTest, TheTestEntriesAreThereOnlyWithTheDebugMenuOn) {
  ASSERT_TRUE(Game::UserFile::Write(data / "user.dat", {"u-3", "a-3"}));
  std::vector<std::string> script;
  for (double t = 11; t < 14; t += 0.5) {
    script.push_back(Fixed(t) + " button DebugBattle3");
    script.push_back(Fixed(t + 0.25) + " button Go");
  }
  for (bool on : {false, true}) {
    SCOPED_TRACE(on ? "on" : "off");
    std::string config = std::string(R"({"reachability":"none","debugMenu":)") + (on ? "true" : "false") + "}";
    std::string output = Play(config, script, 32);
    if (on) {
      EXPECT_EQ(Scenes(output), (std::vector<std::string>{"All Game/Scene/Boot", "All Game/Scene/Menu",
                                                          "All Game/Scene/Loading", "All Game/Scene/Battle C"}))
          << output;
      ExpectBattleRan(output, "All Game/Scene/Battle C", "800", false);
    } else {
      EXPECT_EQ(Scenes(output), (std::vector<std::string>{"All Game/Scene/Boot", "All Game/Scene/Menu"})) << output;
      EXPECT_TRUE(Has(output, R"(no active button named "DebugBattle3")"));
    }
  }
}

TEST_F(RunGameTest, AFirstStartSeesTheTitleUpgradesEquipsReadsTheTutorialAndRunsWithThatSkill) {
  TestSupport::FakeGameServer server;
  server.Reply("UserCreate", server.Accepted(R"("UID":"u-8","Access":"a-8")"));
  server.Reply("UserLogin", server.Accepted(R"("UID":"u-8","Token":"t-8")"));
  // The record follows what the player bought and equipped.
  auto bought = std::make_shared<std::atomic<bool>>(false);
  auto equipped = std::make_shared<std::atomic<bool>>(false);
  server.On("UserLoad", [&server, bought, equipped](const TestSupport::RecordedRequest&) {
    return TestSupport::FakeReply::Json(server.Accepted(
        std::string(R"("Save":{"Souls":)") + (*bought ? "400" : "500") + R"(,"Hp":)" + (*bought ? "1" : "0") +
        R"(,"SkillUsing":)" + (*equipped ? "3" : "0") + R"(,"ads_Souls":4000000000},"Record":{"StageA":{"Enter":1}})"));
  });
  server.On("UserLevelUp", [&server, bought](const TestSupport::RecordedRequest&) {
    *bought = true;
    return TestSupport::FakeReply::Json(server.Accepted(R"("OldSoul":500,"NewSoul":400,"OldLevel":0,"NewLevel":1)"));
  });
  server.On("UserSkillSelect", [&server, equipped](const TestSupport::RecordedRequest&) {
    *equipped = true;
    return TestSupport::FakeReply::Json(server.Accepted(R"("SkillUsing":3,"SkillLevel":0)"));
  });
  server.Reply("BattleEnter", server.Accepted(
                                  R"("Battle":{"Battle":{"Stage":1,"BossHp":100000,"Souls":20,"DodgeBonus":10,)"
                                  R"("SkillUsing":3,"SkillCount":1,"Difficult":0},"Prize":{"Souls":0,"Last":0}})"));

  // The first game's tutorial comes with the title (7.8 s after the menu opens) and holds it
  // until its last page is closed; then the menu is used, and the run started.
  std::vector<std::string> script;
  for (double t = 2; t < 16; t += 0.5) script.push_back(Fixed(t) + " button CloseTutorial");
  for (const char* line : {"17.0 button Upgrade", "17.5 button Hp", "19.0 button SkillTab", "19.5 button SelectIncredible",
                           "21.0 button CloseUpgrade", "22.0 button Setting", "23.0 button BGM", "24.0 button Tutorial",
                           "24.5 button Right", "25.0 button CloseTutorial", "25.5 button CloseTutorial",
                           "26.0 button CloseTutorial", "26.5 button CloseTutorial", "28.0 button Start"})
    script.push_back(line);
  for (double t = 29; t < 34; t += 0.5) script.push_back(Fixed(t) + " button Go");
  std::string config = R"({"server":{"baseUrl":")" + server.BaseUrl() + R"("},"reachability":"reachable"})";
  std::string output = Play(config, script, 36);

  EXPECT_EQ(Scenes(output), (std::vector<std::string>{"All Game/Scene/Boot", "All Game/Scene/Menu",
                                                      "All Game/Scene/Loading", "All Game/Scene/Battle A"}))
      << output;
  const std::string log = Read(data / "Log.txt");
  for (const char* line : {"EntrancePart2", "Viewed tutorial", "EntrancePart3", "OnClick_Hp", "HP, Lv:1, Soul:200",
                           "Incredible", "OnClick_BGM", "OnClick_Tutorial", "OnClick_Right", "Hero HP Lv: 1",
                           "Loading, Choose skill:Incredible"})
    EXPECT_TRUE(Has(log, line)) << line;
  auto levelUps = server.RequestsFor("UserLevelUp");
  ASSERT_EQ(levelUps.size(), 1u);
  EXPECT_EQ(levelUps[0].Field("Item"), "1");
  auto selects = server.RequestsFor("UserSkillSelect");
  ASSERT_EQ(selects.size(), 1u);
  EXPECT_EQ(selects[0].Field("Skill"), "3");
  auto configs = server.RequestsFor("UserConfig");
  ASSERT_EQ(configs.size(), 1u) << "the upgrade pop-up's close; the tutorial replaces the settings without one";
  auto enters = server.RequestsFor("BattleEnter");
  ASSERT_EQ(enters.size(), 1u);
  EXPECT_EQ(enters[0].Field("Skill"), "3") << "the run takes the equipped skill";
  // The record is reloaded after the purchase.
  const auto requests = server.Requests();
  auto levelUp = std::find_if(requests.begin(), requests.end(), [](const auto& r) { return r.path == "/UserLevelUp"; });
  EXPECT_TRUE(std::any_of(levelUp, requests.end(), [](const auto& r) { return r.path == "/UserLoad"; }));
}

namespace {

/// Every scene of a whole game: the five battles with the loading scene before each, the ending,
/// and back to the menu.
const std::vector<std::string> kWholeGame = {
    "All Game/Scene/Boot",    "All Game/Scene/Menu",    "All Game/Scene/Loading", "All Game/Scene/Battle A",
    "All Game/Scene/Loading", "All Game/Scene/Battle B", "All Game/Scene/Loading", "All Game/Scene/Battle C",
    "All Game/Scene/Loading", "All Game/Scene/Battle D", "All Game/Scene/Loading", "All Game/Scene/Battle E",
    "All Game/Scene/Ending",  "All Game/Scene/Menu"};

/// A player who starts a run (normal or expert), takes the power strike and uses it whenever it
/// can, strikes every boss with the attack button, leaves each shop without buying, and leaves the
/// result panel by Exit.
std::vector<std::string> WholeGameScript(const char* start, double until) {
  std::vector<std::string> lines;
  auto at = [&lines](double t, const std::string& what) {
    char time[32];
    std::snprintf(time, sizeof time, "%.2f ", t);
    lines.push_back(time + what);
  };
  for (double t = 1; t < until; t += 0.5) {
    if (t < 25) at(t, std::string("button ") + start);
    at(t + 0.1, "button PowerUp");
    at(t + 0.2, "button Go");
    at(t + 0.3, "button Attack Button");
    at(t + 0.35, "button Skill Button");
    at(t + 0.4, "button Leave");
    at(t + 0.4, "button Shop Leave");
    at(t + 0.4, "button Exit");
  }
  return lines;
}

}  // namespace

TEST_F(RunGameTest, OnlineAWholeGameGoesThroughTheFiveStagesToTheEndingAndBackToTheMenu) {
  struct Case {
    bool expert;
    const char* start;
  } cases[] = {{false, "Start"}, {true, "Expert"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expert ? "expert" : "normal");
    std::error_code ec;
    fs::remove_all(data, ec);
    fs::create_directories(data);
    TestSupport::FakeGameServer server;
    server.Reply("UserCreate", server.Accepted(R"("UID":"u-9","Access":"a-9")"));
    server.Reply("UserLogin", server.Accepted(R"("UID":"u-9","Token":"t-9")"));
    server.Reply("GameConfig", server.Accepted(R"("EnableExpert":true,"ExpertVersion":0)"));
    server.Reply("UserLoad", server.Accepted(std::string(R"("Save":{"Souls":500,"SkillUsing":4,"ads_Souls":4000000000,)") +
                                             R"("OpenExpert":)" + (c.expert ? "true" : "false") + "}"));
    // Every boss falls at the first blow.
    const std::string difficult = c.expert ? "1" : "0";
    server.On("BattleEnter", [&server, difficult](const TestSupport::RecordedRequest& r) {
      return TestSupport::FakeReply::Json(server.Accepted(
          R"("Battle":{"Battle":{"Stage":)" + r.Field("Stage").value_or("0") +
          R"(,"BossHp":10,"Souls":20,"DodgeBonus":10,"SkillUsing":)" + r.Field("Skill").value_or("0") +
          R"(,"SkillCount":1,"Difficult":)" + difficult + R"(},"Prize":{"Souls":0,"Last":0}})"));
    });
    server.Reply("BattleWin", server.Accepted(R"("SoulGot":20,"SoulOld":500,"SoulNew":520,"SoulSumGot":100)"));
    server.Reply("BattlePrize", server.Accepted(R"("SoulGot":100)"));

    std::string config = R"({"server":{"baseUrl":")" + server.BaseUrl() +
                         R"("},"reachability":"reachable","ads":{"headless":{"result":"Finished","delaySeconds":0.2}}})";
    std::string output = Play(config, WholeGameScript(c.start, 400), 400);

    EXPECT_EQ(Scenes(output), kWholeGame) << output;
    auto enters = server.RequestsFor("BattleEnter");
    ASSERT_EQ(enters.size(), 5u);
    for (size_t i = 0; i < enters.size(); ++i) {
      EXPECT_EQ(enters[i].Field("Stage"), std::to_string(i + 1));
      EXPECT_EQ(enters[i].Field("Difficult"), difficult);
    }
    EXPECT_EQ(server.RequestsFor("BattleWin").size(), 5u);
    auto prizes = server.RequestsFor("BattlePrize");
    ASSERT_EQ(prizes.size(), 1u);
    EXPECT_EQ(prizes[0].Field("Stage"), "5");
    EXPECT_EQ(prizes[0].Field("Bonus"), Game::Settings::Get().server.prizeNotWatched);
    EXPECT_TRUE(server.RequestsFor("BattleLose").empty());

    // The files left behind: the account and the last record.
    EXPECT_EQ(Game::UserFile::Read(data / "user.dat").value_or(Game::UserData{}).uid, "u-9");
    EXPECT_TRUE(fs::exists(data / "game.dat"));
    std::string log = Read(data / "Log.txt");
    for (const char* line : {"Enter Next Battle:A", "Enter Next Battle:E"})
      EXPECT_TRUE(Has(log, line)) << line;
  }
}
