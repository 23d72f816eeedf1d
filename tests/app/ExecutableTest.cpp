// Runs the game's executable as the player or a CI job would.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/PngReader.h"
#include "content/Content.h"
#include "engine_platform/TestHelpers.h"
#include "support/FakeGameServer.h"

// Starts the built game as a child process and judges it from outside, by its exit code, its
// merged output and the files it leaves behind. Each test gets a fresh temporary folder, which
// holds the captured output, the scripts and settings written for the run, and the game's data
// folders. Runs go through one blocking spawn helper, so a run has ended and its files are
// complete before a test reads them. The windowed runs put xvfb-run in front of the game, and one
// account-file case puts setpriv there when the tests run as root.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// An exit of -1 means the program was never started. A program killed by a signal gives 128 plus
// the signal's number, so a crash cannot pass for one of the game's own codes 0 and 2.
struct Result {
  int exit = -1;
  std::string output;  // standard output and error together
};

class ExecutableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("BOSSRUSH_BIN");
    ASSERT_NE(bin, nullptr) << "the test runner sets BOSSRUSH_BIN to the executable";
    binary = bin;
    std::string pattern = (fs::temp_directory_path() / "bossrush-app-XXXXXX").string();
    // mkdtemp replaces the X's inside the string's own buffer, so `pattern` holds the real folder
    // name only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload does not throw, so a folder that cannot be removed doesn't fail the
    // test.
    fs::remove_all(dir, ec);
  }

  // Runs `program` with `args` (no shell), waiting for it to end.
  Result Spawn(const std::string& program, const std::vector<std::string>& args) {
    // Each call truncates the same file, so a Result holds the output of its own run and nothing
    // from an earlier one in the test.
    fs::path log = dir / "output.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // This must follow the open of descriptor 1. Both streams then share one open file and its
    // offset, so they append after each other instead of overwriting.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers lead into the strings of `all`, which must stay unchanged until the spawn.
    // The closing null ends the list, as exec requires.
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    Result r;
    // The `p` variant searches PATH for a name without a slash, which lets callers pass plain
    // "xvfb-run" or "setpriv". Failure comes back as the return value, not in errno.
    int rc = posix_spawnp(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) return r;
    int status = 0;
    waitpid(pid, &status, 0);
    // An exit(2) gives 2, while a death by SIGSEGV (11) gives 128 + 11 = 139.
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(log);
    std::stringstream s;
    s << in.rdbuf();
    r.output = s.str();
    return r;
  }

  // Calls within one test share the folder "data", so a later run finds what an earlier one saved.
  // The option goes last, after the caller's arguments.
  Result Game(std::vector<std::string> args) {
    args.insert(args.end(), {"--data-dir", (dir / "data").string()});
    return Spawn(binary, args);
  }

  fs::path Write(const std::string& name, const std::string& text) {
    fs::path p = dir / name;
    std::ofstream(p) << text;
    return p;
  }

  std::string binary;
  fs::path dir;
};

// The shell's `command -v` succeeds when the name is found on PATH; its output is discarded to
// keep the test log readable.
bool HaveXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

}  // namespace

TEST_F(ExecutableTest, HeadlessRunStartsAtTheBootScene) {
  // The closing newline makes the match cover the end of the path, so a longer path that merely
  // starts the same does not count.
  const std::string line = std::string("scene: ") + Content::BootScenePath() + "\n";
  for (auto args : std::vector<std::vector<std::string>>{{"--headless", "--frames", "5"},
                                                         {"--headless", "--seconds", "0.25", "--seed", "42"}}) {
    Result r = Game(args);
    EXPECT_EQ(r.exit, 0) << r.output;
    EXPECT_NE(r.output.find(line), std::string::npos) << r.output;
  }
  Result help = Spawn(binary, {"--help"});
  EXPECT_EQ(help.exit, 0);
  EXPECT_NE(help.output.find("--input FILE"), std::string::npos);
}

TEST_F(ExecutableTest, BadCommandLinesExitWithTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // Game() appends --data-dir, so in the case that ends in "--frames" the next word is another
  // option, not the end of the line. The limits are tried one step beyond: 86401 is 86400 + 1, and
  // 5184001 is 86400 × 60 + 1.
  for (const Case& c : std::vector<Case>{{{"--bogus"}, "unknown option \"--bogus\""},
                                         {{"--headless", "--frames"}, "--frames needs"},
                                         {{"--headless", "--frames", "-3"}, "--frames needs"},
                                         {{"--headless", "--seed", "x1"}, "--seed needs"},
                                         {{"--headless", "--seconds", "soon"}, "--seconds needs"},
                                         {{"--headless", "--frames", "3", "--seconds", "1"}, "not both"},
                                         {{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window"},
                                         {{"--headless", "--input", "missing.txt"}, "cannot read the input script"},
                                         // A value the run could never reach the end of is as wrong as a missing one.
                                         {{"--headless", "--seconds", "1e300"}, "--seconds needs"},
                                         {{"--headless", "--seconds", "86401"}, "--seconds needs"},
                                         {{"--headless", "--frames", "5184001"}, "--frames needs"},
                                         {{"--headless", "--input", "."}, "cannot read the input script"}}) {
    Result r = Game(c.args);
    EXPECT_EQ(r.exit, 2) << c.args[0] << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
}

TEST_F(ExecutableTest, MalformedInputScriptNamesItsLine) {
  struct Case {
    const char* script;
    int line;
    const char* says;
  };
  for (const Case& c : std::vector<Case>{{"1 tapp 3 4\n", 1, "unknown command \"tapp\""},
                                         {"# taps\n\nsoon tap 1 2\n", 3, "not a time"},
                                         {"1 tap 5\n", 1, "two numbers"},
                                         {"1 tap 5 6 7\n", 1, "two numbers"},
                                         {"2 tap 1 1\n1 tap 1 1\n", 2, "time order"},
                                         {"0.5 button\n", 1, "object name"}}) {
    fs::path script = Write("in.txt", c.script);
    Result r = Game({"--headless", "--frames", "3", "--input", script.string()});
    EXPECT_EQ(r.exit, 2) << c.script;
    EXPECT_NE(r.output.find(script.string() + ":" + std::to_string(c.line) + ": "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
  // A sound script runs; a press of a button that does not exist is skipped with a warning on
  // standard error, and the player's log (uploaded to the server) knows nothing of it.
  fs::path good = Write("good.txt", "# warm up\n0.1 tap 540 960\n\n0.2 button Nobody\n");
  Result r = Game({"--headless", "--frames", "20", "--input", good.string()});
  EXPECT_EQ(r.exit, 0) << r.output;
  EXPECT_NE(r.output.find("[Warning] Input script line 4: no active button named \"Nobody\""), std::string::npos)
      << r.output;
  std::ifstream file(dir / "data" / "Log.txt");
  std::stringstream log;
  log << file.rdbuf();
  // A missing log would read as empty text and let the two absence checks below pass, so this
  // first proves that there was a log to search.
  EXPECT_NE(log.str().find("Save path:"), std::string::npos) << "the run had its log";
  EXPECT_EQ(log.str().find("Nobody"), std::string::npos) << log.str();
  EXPECT_EQ(log.str().find("> Error <"), std::string::npos) << log.str();
}

TEST_F(ExecutableTest, WindowUnderXvfbTakesAScreenshotThatIsNotBlank) {
  // tools/install-deps.sh installs xvfb, so a machine without it is not set up to test the window.
  ASSERT_TRUE(HaveXvfb()) << "xvfb-run is missing: run tools/install-deps.sh";
  fs::path shot = dir / "shot.png";
  // With -a xvfb-run picks a free display number, so runs side by side don't collide, and -s hands
  // the screen size to the X server. What follows is the game's own command line.
  Result r = Spawn("xvfb-run", {"-a", "-s", "-screen 0 1280x1024x24", binary, "--frames", "10", "--screenshot",
                                shot.string(), "--data-dir", (dir / "data").string()});
  ASSERT_EQ(r.exit, 0) << r.output;
  EXPECT_NE(r.output.find(std::string("scene: ") + Content::BootScenePath()), std::string::npos) << r.output;
  std::string why;
  auto png = test::ReadPng(shot.string(), why);
  ASSERT_TRUE(png) << why;
  EXPECT_EQ(png->width, 540);
  EXPECT_EQ(png->height, 960);
  // Packs red, green and blue into one number and leaves alpha out, so pixels that differ in
  // transparency alone count as one colour. For example 255, 128, 0 becomes 0xFF8000.
  std::set<std::uint32_t> colours;
  for (size_t i = 0; i + 3 < png->rgba.size(); i += 4)
    colours.insert((std::uint32_t(png->rgba[i]) << 16) | (std::uint32_t(png->rgba[i + 1]) << 8) | png->rgba[i + 2]);
  EXPECT_GT(colours.size(), 2u) << "the background, the shapes and the text differ";
}

TEST_F(ExecutableTest, EveryMessageOfTheRunIsInItsLogFile) {
  struct Case {
    const char* name;
    bool window;
  };
  for (const Case& c : {Case{"headless", false}, Case{"window", true}}) {
    SCOPED_TRACE(c.name);
    if (c.window && !HaveXvfb()) continue;  // the windowed run needs xvfb-run (tools/install-deps.sh)
    // A folder for each case keeps the headless run's log from satisfying the windowed run's
    // search.
    fs::path data = dir / c.name;
    std::vector<std::string> game{"--frames", "10", "--data-dir", data.string()};
    if (!c.window) game.insert(game.begin(), "--headless");
    // Inserted at the front, so the game's path becomes an argument of xvfb-run and the game's
    // options stay behind it.
    if (c.window) game.insert(game.begin(), {"-a", "-s", "-screen 0 1280x1024x24", binary});
    Result r = Spawn(c.window ? "xvfb-run" : binary, game);
    ASSERT_EQ(r.exit, 0) << r.output;

    // The plain messages echoed on standard error, and the texts of the log's lines.
    std::vector<std::string> echoed, logged;
    std::istringstream out(r.output);
    for (std::string line; std::getline(out, line);)
      if (line.rfind("[Log] ", 0) == 0) echoed.push_back(line.substr(6));
    std::ifstream file(data / "Log.txt");
    for (std::string line; std::getline(file, line);)
      if (line.size() >= 11 && line[0] == '[') logged.push_back(line.substr(11));
    // Without any echoed message the loop below would check nothing and pass.
    ASSERT_FALSE(echoed.empty()) << r.output;
    // In the same order; the log file also holds its header lines.
    size_t at = 0;
    for (const std::string& message : echoed) {
      // The search resumes behind the previous match: a message found at index 4 sets `at` to 5.
      // This enforces the order and makes a message echoed twice need two log lines. A missing
      // message leaves `at` alone, so those after it are still checked.
      auto found = std::find(logged.begin() + long(at), logged.end(), message);
      EXPECT_NE(found, logged.end()) << "\"" << message << "\" is not in Log.txt (after line " << at << ")";
      if (found != logged.end()) at = size_t(found - logged.begin()) + 1;
    }
  }
}

// An unreadable account file must not be taken for an absent one, or the game would register a new
// account over the player's old one. The server stands ready to grant that account, so an empty
// request list shows the game's restraint and not a failed connection.
TEST_F(ExecutableTest, AnAccountFileThatCannotBeReadIsLeftAloneAndTheGamePlaysOffline) {
  TestSupport::FakeGameServer server;  // it would make a new account at once if asked
  server.Reply("UserCreate", server.Accepted(R"("UID":"new-account","Access":"new-code")"));
  fs::path config = Write("server.json", R"({"server":{"baseUrl":")" + server.BaseUrl() + R"("}})");
  const std::string account = R"({"uid":"old-account","access":"old-code"})";
  std::optional<TestSupport::GuardedFifo> fifo;  // lets a game stuck on the FIFO go on after 10 s
  struct Case {
    const char* what;
    std::function<void(const fs::path& userDat)> make;
    bool asNobody;  // root reads any file: the game then runs as "nobody", who cannot
  };
  const Case cases[] = {
      {"no permission to read it",
       [&](const fs::path& userDat) {
         std::ofstream(userDat) << account;
         // Replaces the whole mode with 0200, leaving no read permission even for the owner.
         fs::permissions(userDat, fs::perms::owner_write);
       },
       ::geteuid() == 0},
      {"a folder of that name", [](const fs::path& userDat) { fs::create_directories(userDat); }, false},
      {"a FIFO of that name", [&](const fs::path& userDat) { fifo.emplace(userDat); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The element's address minus the array's start is its index, giving data-0, data-1 and
    // data-2. This needs `c` to be a reference, not a copy.
    fs::path data = dir / ("data-" + std::to_string(&c - cases));
    fs::create_directories(data);
    c.make(data / "user.dat");
    // Taken after the obstacle is made and before the game starts. It asks for the file's type and
    // mode without opening it, so a FIFO does not block here.
    const fs::file_status before = fs::status(data / "user.dat");
    std::string program = binary;
    std::vector<std::string> args{"--headless", "--frames", "240", "--config", config.string(), "--data-dir", data.string()};
    if (c.asNobody) {
      if (!fs::exists("/usr/bin/setpriv")) continue;  // util-linux; nothing else drops root here
      // mkdtemp makes the folder with mode 0700, which another user cannot enter. Adding the bits
      // keeps the owner's own rights.
      fs::permissions(dir, fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                               fs::perms::others_exec, fs::perm_options::add);
      // Gives away the folder but not the file in it: the game can write its log there, while
      // user.dat still belongs to root and stays unreadable to it.
      ASSERT_EQ(::chown(data.c_str(), 65534, 65534), 0);
      // The command becomes setpriv, its options, the game's path, then the game's options.
      // Clearing the groups drops root's supplementary ones, which changing the two ids would
      // keep.
      args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", binary});
      program = "setpriv";
    }
    Result r = Spawn(program, args);
    ASSERT_EQ(r.exit, 0) << r.output;
    EXPECT_FALSE(fifo && fifo->Rescued()) << "the game waited for someone to write into the FIFO";

    EXPECT_TRUE(server.RequestsFor("UserCreate").empty()) << "no new account was made to replace it";
    EXPECT_EQ(fs::status(data / "user.dat").type(), before.type());
    EXPECT_EQ(fs::status(data / "user.dat").permissions(), before.permissions());
    if (fs::is_regular_file(before)) {
      std::ifstream kept(data / "user.dat");
      std::stringstream text;
      text << kept.rdbuf();
      EXPECT_EQ(text.str(), account);
    }
    // Held without the "[Error] " tag, which is added for standard error alone, so the same text
    // can be sought in the log.
    const std::string why = "The account file '" + (data / "user.dat").string() + "' exists but cannot be read";
    EXPECT_NE(r.output.find("[Error] " + why), std::string::npos) << "standard error says why\n" << r.output;
    std::ifstream file(data / "Log.txt");
    std::stringstream log;
    log << file.rdbuf();
    EXPECT_NE(log.str().find(why), std::string::npos) << "and so does the log\n" << log.str();
    EXPECT_NE(r.output.find("scene: All Game/Scene/Menu"), std::string::npos) << "played offline\n" << r.output;
    fifo.reset();
  }
}
