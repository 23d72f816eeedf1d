/*
 * Checks that only web addresses are opened and that they reach xdg-open unchanged, as a single
 * argument. The fixture's hook records each argument list in place of starting a program, while
 * the log capture counts the refusals. The last test removes the hook and starts a real process, a
 * script found through PATH.
 */
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/platform/Desktop.h"
#include "engine/platform/Files.h"
#include "engine_platform/TestHelpers.h"

using Engine::Desktop;
using Engine::Files;
using Engine::LogType;

namespace {

class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Returning true stands for a successful start, so OpenUrl goes on to report success.
    Desktop::SetSpawnHook([this](const std::vector<std::string>& argv) {
      spawned.push_back(argv);
      return true;
    });
  }
  // The hook captures this fixture, so it must be gone before the fixture is destroyed.
  void TearDown() override { Desktop::SetSpawnHook(nullptr); }

  std::vector<std::vector<std::string>> spawned;
  TestSupport::LogCapture log;
};

TEST_F(DesktopTest, RefusesEverythingButWebAddresses) {
  for (const char* url : {"file:///etc/passwd", "javascript:alert(document.cookie)", "", "ftp://files.example/",
                          "mailto:team@example.com", "http://", "https:///no-host", "http:/one-slash.example",
                          "https://a.example/with space", "https://a.example/\nsecond-line", "data:text/html,hi",
                          " https://leading-space.example"}) {
    // Cleared for every address, so that each refusal has to log its own single error.
    log.entries.clear();
    EXPECT_FALSE(Desktop::OpenUrl(url)) << url;
    EXPECT_EQ(log.Count(LogType::Error), 1) << url;
  }
  EXPECT_TRUE(spawned.empty());
}

TEST_F(DesktopTest, PassesTheAddressAsOneArgument) {
  // Shell syntax in an address is just characters: nothing interprets it.
  const std::string url = "https://twitter.com/BossRushGame?ref=menu&x=$(touch${IFS}/tmp/pwned);echo`id`|cat";
  EXPECT_TRUE(Desktop::OpenUrl(url));
  // The scheme is matched without regard to case, but the address is passed on as it was written.
  EXPECT_TRUE(Desktop::OpenUrl("HTTP://Example.com"));
  ASSERT_EQ(spawned.size(), 2u);
  EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", url}));
  EXPECT_EQ(spawned[1], (std::vector<std::string>{"xdg-open", "HTTP://Example.com"}));
  EXPECT_EQ(log.Count(LogType::Error), 0) << log.Dump();
}

TEST_F(DesktopTest, StartsTheOpenerFromPathWithoutAShell) {
  // A stand-in opener that writes down its arguments, one per line.
  TestSupport::TempDir bin;
  auto record = bin / "args.txt";
  auto opener = bin / "xdg-open";
  // The script writes its argument count and first argument to a side file and then renames it, so
  // the wait below cannot read a half-written record. It needs mode 0755 to be started.
  ASSERT_TRUE(Files::WriteText(opener, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.args\"\nmv \"$0.args\" \"" +
                                           record.string() + "\"\n",
                               {.mode = 0755}));
  // The temporary directory comes first, so the script wins over an installed opener; the system
  // directories stay because the script calls mv.
  TestSupport::ScopedEnv path("PATH", (bin.Path().string() + ":/usr/bin:/bin").c_str());
  Desktop::SetSpawnHook(nullptr);

  const std::string url = "https://example.com/a b?q='quoted'";  // refused: has a space
  EXPECT_FALSE(Desktop::OpenUrl(url));
  const std::string good = "https://example.com/page?q='quoted'&r=\"x\"";
  ASSERT_TRUE(Desktop::OpenUrl(good));

  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);  // only a hung opener takes this long
  // The opener runs on its own after OpenUrl returns, so its record has to be waited for.
  while (!Files::Exists(record) && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(Files::ReadText(record), "1\n" + good + "\n");
  Desktop::Poll();  // reaps the finished opener

  // With PATH cut down to this one directory and the script deleted, no opener can be found.
  // OpenUrl has to report that itself, by its result and an error that names the program.
  TestSupport::ScopedEnv noOpener("PATH", bin.Path().string().c_str());
  ::unlink(opener.c_str());
  log.entries.clear();
  EXPECT_FALSE(Desktop::OpenUrl(good));
  EXPECT_TRUE(log.Has(LogType::Error, {"xdg-open"})) << log.Dump();
}

}  // namespace
