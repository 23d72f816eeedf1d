// Runs the game's executable as the player or a CI job would.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/PngReader.h"
#include "content/Content.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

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
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }

  // Runs `program` with `args` (no shell), waiting for it to end.
  Result Spawn(const std::string& program, const std::vector<std::string>& args) {
    fs::path log = dir / "output.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    Result r;
    int rc = posix_spawnp(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) return r;
    int status = 0;
    waitpid(pid, &status, 0);
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(log);
    std::stringstream s;
    s << in.rdbuf();
    r.output = s.str();
    return r;
  }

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

bool HaveXvfb() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

}  // namespace

TEST_F(ExecutableTest, HeadlessRunStartsAtTheBootScene) {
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
  // A sound script runs; a press of a button that does not exist is logged and skipped.
  fs::path good = Write("good.txt", "# warm up\n0.1 tap 540 960\n\n0.2 button Nobody\n");
  Result r = Game({"--headless", "--frames", "20", "--input", good.string()});
  EXPECT_EQ(r.exit, 0) << r.output;
  EXPECT_NE(r.output.find("no active button named \"Nobody\""), std::string::npos) << r.output;
}

TEST_F(ExecutableTest, WindowUnderXvfbTakesAScreenshotThatIsNotBlank) {
  // tools/install-deps.sh installs xvfb, so a machine without it is not set up to test the window.
  ASSERT_TRUE(HaveXvfb()) << "xvfb-run is missing: run tools/install-deps.sh";
  fs::path shot = dir / "shot.png";
  Result r = Spawn("xvfb-run", {"-a", "-s", "-screen 0 1280x1024x24", binary, "--frames", "10", "--screenshot",
                                shot.string(), "--data-dir", (dir / "data").string()});
  ASSERT_EQ(r.exit, 0) << r.output;
  EXPECT_NE(r.output.find(std::string("scene: ") + Content::BootScenePath()), std::string::npos) << r.output;
  std::string why;
  auto png = test::ReadPng(shot.string(), why);
  ASSERT_TRUE(png) << why;
  EXPECT_EQ(png->width, 540);
  EXPECT_EQ(png->height, 960);
  std::set<std::uint32_t> colours;
  for (size_t i = 0; i + 3 < png->rgba.size(); i += 4)
    colours.insert((std::uint32_t(png->rgba[i]) << 16) | (std::uint32_t(png->rgba[i + 1]) << 8) | png->rgba[i + 2]);
  EXPECT_GT(colours.size(), 2u) << "the background, the shapes and the text differ";
}
