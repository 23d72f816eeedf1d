// First starts of the executable against a game server that fails in every way it can: the game
// gives up on an account after its attempts and reaches its menu offline, makes its account once
// the server recovers,
// stays small however much a reply holds, and a headless run ended by a signal still writes its
// saves.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Files.h"
#include "services/settings/GameSettings.h"
#include "services/state/PlayerData.h"
#include "support/FakeGameServer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TestSupport::FakeReply;

/// How long a run of the game may take, in real time, before the test calls it hung: a run's game
/// time follows the real clock while a request is on its way, and a busy machine answers slowly.
constexpr auto kRunPatience = 150s;

/// How often `line` is in `text` before `end` (or anywhere when `end` is missing).
size_t CountBefore(const std::string& text, const std::string& line, const std::string& end) {
  const size_t stop = text.find(end);
  size_t n = 0;
  for (size_t at = text.find(line); at != std::string::npos && at < stop; at = text.find(line, at + 1)) ++n;
  return n;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// The executable, started and left running; its standard output and error go to one file.
class RunningGame {
 public:
  RunningGame(const std::string& binary, const std::vector<std::string>& args, fs::path output)
      : output_(std::move(output)) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    std::vector<std::string> all{binary};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, binary.c_str(), &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
    started_ = std::chrono::steady_clock::now();
  }
  ~RunningGame() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      End();
    }
  }

  bool Started() const { return pid_ > 0; }
  std::string Output() const { return Read(output_); }
  /// Waits until the output holds `text`; the wall-clock time from the start when it did.
  std::optional<std::chrono::milliseconds> WaitFor(const std::string& text, std::chrono::milliseconds patience) {
    auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
      if (Output().find(text) != std::string::npos)
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_);
      if (ended_ || Exited()) return std::nullopt;
      std::this_thread::sleep_for(20ms);
    }
    return std::nullopt;
  }
  void Signal(int signal) const { ::kill(pid_, signal); }

  struct Ended {
    bool exited = false;  ///< ended by exit(), not by a signal
    int code = -1;        ///< the exit code, or the signal's number
    long peakKb = 0;      ///< the most memory it held
  };
  Ended End() {
    Ended e;
    int status = 0;
    rusage usage {};
    if (::wait4(pid_, &status, 0, &usage) == pid_) {
      e.exited = WIFEXITED(status);
      e.code = e.exited ? WEXITSTATUS(status) : WTERMSIG(status);
      e.peakKb = usage.ru_maxrss;
    }
    ended_ = true;
    return e;
  }

 private:
  // Ended, without reaping it (End still can).
  bool Exited() const {
    siginfo_t info {};
    return ::waitid(P_PID, id_t(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_;
  }

  pid_t pid_ = -1;
  fs::path output_;
  std::chrono::steady_clock::time_point started_;
  bool ended_ = false;
};

class FailingServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("BOSSRUSH_BIN");
    ASSERT_NE(bin, nullptr) << "the test runner sets BOSSRUSH_BIN to the executable";
    binary = bin;
    std::string pattern = (fs::temp_directory_path() / "bossrush-failing-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    Game::Settings::Reset();  // the save cache's key, for reading what the game wrote
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  /// A settings file that points the game at `server`.
  fs::path Config(const TestSupport::FakeGameServer& server) {
    fs::path path = dir / "config.json";
    std::ofstream(path) << R"({"server":{"baseUrl":")" + server.BaseUrl() + R"("},"reachability":"reachable"})";
    return path;
  }
  /// A headless run of the game in a data folder of its own (`name`), for `seconds` of game time.
  std::unique_ptr<RunningGame> Start(const TestSupport::FakeGameServer& server, const std::string& name, double seconds) {
    fs::create_directories(dir / name);
    return std::make_unique<RunningGame>(
        binary,
        std::vector<std::string>{"--headless", "--config", Config(server).string(), "--data-dir", (dir / name).string(),
                                 "--seconds", std::to_string(seconds)},
        dir / (name + ".out"));
  }

  /// Starts a run that lasts until the menu opens, then ends it by SIGTERM; the output then.
  std::optional<RunningGame::Ended> RunToMenu(const TestSupport::FakeGameServer& server, const std::string& name,
                                              std::string& output) {
    auto game = Start(server, name, 86400);
    if (!game->Started()) return std::nullopt;
    const bool menu = game->WaitFor(kMenu, kRunPatience).has_value();
    game->Signal(SIGTERM);
    RunningGame::Ended end = game->End();
    output = game->Output();
    if (!menu) return std::nullopt;
    return end;
  }

  static constexpr const char* kMenu = "scene: All Game/Scene/Menu";

  std::string binary;
  fs::path dir;
};

/// The ways a server fails to make an account, each of them answering at once.
struct Failure {
  const char* name;
  FakeReply reply;
};
std::vector<Failure> Failures() {
  FakeReply maintenance = FakeReply::Json("<html><body>Down for maintenance</body></html>", 503);
  maintenance.contentType = "text/html";
  FakeReply half = FakeReply::Json(R"({"Result":"Accepted","UTC":"1700000000","UID":"u-)");
  half.announcedLength = 400;
  return {
      {"503 maintenance page", maintenance},
      {"not JSON", FakeReply::Json("Service temporarily unavailable")},
      {"Refused", FakeReply::Json(R"({"Result":"Refused","UTC":"1700000000"})")},
      {"half a reply, then a close", half},
      {"a redirect", FakeReply::Redirect("http://127.0.0.1:1/elsewhere")},
  };
}

}  // namespace

TEST_F(FailingServerTest, AFirstStartThatGetsNoAccountAsksAgainThenOpensTheMenuOffline) {
  // The boot asks for an account a second after each failed reply, beginning no attempt later
  // than 5 s of game time after the first (how many fit depends on how fast the server answers,
  // in real time: the login's own tests pin them), then gives up and opens the menu offline.
  for (const Failure& f : Failures()) {
    SCOPED_TRACE(f.name);
    TestSupport::FakeGameServer server;
    server.Reply("UserCreate", f.reply);
    std::string output;
    auto end = RunToMenu(server, "bound", output);
    ASSERT_TRUE(end) << "the menu opened\n" << output;
    EXPECT_TRUE(end->exited && end->code == 0) << output;
    EXPECT_NE(output.find("the server made no account: going on without one"), std::string::npos) << output;
    size_t asked = CountBefore(output, "API: Create user", kMenu);
    EXPECT_GE(asked, 2u) << "asked again while the boot waited";
    EXPECT_LE(asked, 5u) << "a second apart";
    EXPECT_TRUE(server.RequestsFor("UserLogin").empty());
    EXPECT_FALSE(fs::exists(dir / "bound" / "user.dat"));
    fs::remove_all(dir / "bound");
  }
}

TEST_F(FailingServerTest, AfterAFailingFirstStartTheMenuMakesTheAccountOnceTheServerRecovers) {
  for (const Failure& f : Failures()) {
    SCOPED_TRACE(f.name);
    TestSupport::FakeGameServer server;
    // The server fails more account requests than the boot makes, then recovers.
    auto asked = std::make_shared<std::atomic<int>>(0);
    const std::string accepted = server.Accepted(R"("UID":"u-back","Access":"a-back")");
    server.On("UserCreate", [asked, failure = f.reply, accepted](const TestSupport::RecordedRequest&) {
      return ++*asked <= 8 ? failure : FakeReply::Json(accepted);
    });
    server.Reply("UserLogin", server.Accepted(R"("UID":"u-back","Token":"t-back")"));
    server.Reply("UserLoad", server.Accepted(R"("Save":{"Souls":75})"));
    // Long enough in game time for the boot and the connectivity watcher's logins to make their
    // nine requests however many of them each login fits in (the run goes fast once it is online).
    auto game = Start(server, "recovers", 300);
    ASSERT_TRUE(game->Started());
    RunningGame::Ended end = game->End();
    std::string output = game->Output();
    EXPECT_TRUE(end.exited && end.code == 0) << output;

    size_t menu = output.find(kMenu);
    size_t loggedIn = output.find("Login as:u-back");
    ASSERT_NE(menu, std::string::npos) << output;
    ASSERT_NE(loggedIn, std::string::npos) << "the account was made\n" << output;
    EXPECT_LT(menu, loggedIn) << "in the menu, offline, first";
    EXPECT_NE(output.find("got network, go login"), std::string::npos) << "by the connectivity watcher";
    EXPECT_EQ(server.RequestsFor("UserCreate").size(), 9u);
    EXPECT_EQ(server.RequestsFor("UserLogin").size(), 1u);
    EXPECT_EQ(server.RequestsFor("UserLoad").size(), 1u);
    EXPECT_EQ(Read(dir / "recovers" / "user.dat"), R"({"uid":"u-back","access":"a-back"})");
    auto record = Game::PlayerData::Decrypt(Read(dir / "recovers" / "game.dat"));
    ASSERT_TRUE(record);
    EXPECT_NE(record->find(R"("Souls":75)"), std::string::npos) << *record;
    fs::remove_all(dir / "recovers");
  }
}

TEST_F(FailingServerTest, AServerThatNeverAnswersHoldsAFirstStartForOneTimeOut) {
  TestSupport::FakeGameServer server;
  FakeReply silent = FakeReply::Json("{}");
  silent.delay = 120s;  // cut short when the server stops
  server.Reply("UserCreate", silent);
  server.Reply("GameConfig", silent);
  auto game = Start(server, "silent", 86400);
  ASSERT_TRUE(game->Started());
  auto menu = game->WaitFor(kMenu, kRunPatience);
  ASSERT_TRUE(menu) << game->Output();
  EXPECT_GE(*menu, 29s) << "the request's time-out is 30 s of real time";
  const std::string output = game->Output();
  EXPECT_EQ(CountBefore(output, "API: Create user", kMenu), 1u) << "one time-out, not two\n" << output;
  EXPECT_EQ(CountBefore(output, "API: GameConfig", kMenu), 0u) << "the boot asked the silent server nothing more";
  game->Signal(SIGTERM);
  RunningGame::Ended end = game->End();
  EXPECT_TRUE(end.exited && end.code == 0);
}

TEST_F(FailingServerTest, AnAccountReplyWithoutEndFailsAtTheCapAndTheGameStaysSmall) {
  // The same start against a server that answers at once with a short refusal, for comparison.
  long refusedKb = 0;
  {
    TestSupport::FakeGameServer server;
    server.Reply("UserCreate", R"({"Result":"Refused"})");
    std::string output;
    auto end = RunToMenu(server, "refused", output);
    ASSERT_TRUE(end && end->exited && end->code == 0) << output;
    refusedKb = end->peakKb;
  }
  TestSupport::FakeGameServer server;
  FakeReply endless = FakeReply::Json(std::string(64 * 1024, '7'));
  endless.endless = true;
  server.Reply("UserCreate", endless);
  std::string output;
  auto end = RunToMenu(server, "endless", output);
  ASSERT_TRUE(end) << "the menu opened\n" << output;
  EXPECT_TRUE(end->exited && end->code == 0) << output;
  EXPECT_NE(output.find("The reply is longer than 1048576 bytes"), std::string::npos) << output;
  EXPECT_GE(CountBefore(output, "API: Create user", kMenu), 2u) << "a reply cut at the cap is a failed reply: asked again";
  // An unbounded read takes in about two gigabytes in the same seconds. The bound leaves room
  // for the sanitizer build, whose quarantine keeps each freed megabyte of reply a while.
  EXPECT_LT(end->peakKb - refusedKb, 64 * 1024) << "peak " << end->peakKb << " kB against " << refusedKb << " kB";
}

TEST_F(FailingServerTest, AHeadlessRunEndedBySigtermOrSigintQuitsAfterItsSaves) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
    TestSupport::FakeGameServer server;
    server.Reply("UserCreate", server.Accepted(R"("UID":"u-1","Access":"a-1")"));
    server.Reply("UserLogin", server.Accepted(R"("UID":"u-1","Token":"t-1")"));
    server.Reply("UserLoad", server.Accepted(R"("Save":{"Souls":321})"));
    auto game = Start(server, "signal", 86400);
    ASSERT_TRUE(game->Started());
    ASSERT_TRUE(game->WaitFor(kMenu, kRunPatience)) << game->Output();
    game->Signal(signal);
    RunningGame::Ended end = game->End();
    EXPECT_TRUE(end.exited) << "ended by the signal itself\n" << game->Output();
    EXPECT_EQ(end.code, 0);
    EXPECT_EQ(Read(dir / "signal" / "user.dat"), R"({"uid":"u-1","access":"a-1"})");
    auto record = Game::PlayerData::Decrypt(Read(dir / "signal" / "game.dat"));
    ASSERT_TRUE(record);
    EXPECT_NE(record->find(R"("Souls":321)"), std::string::npos);
    fs::remove_all(dir / "signal");
  }
}
