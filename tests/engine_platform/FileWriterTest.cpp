// The file writer: saves land off the frame's thread, whole, in order, the last of a file winning.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/platform/FileWriter.h"
#include "engine/platform/Files.h"
#include "engine_platform/TestHelpers.h"

namespace fs = std::filesystem;
using Engine::FileWriter;
using Engine::Files;
using Engine::LogType;

namespace {

// The fixture gives each test its own scratch folder and log recorder, while the writer and the
// replace hook are static and shared by every test in the process.
class FileWriterTest : public ::testing::Test {
 protected:
  // The flush comes first, while the scratch folder still exists, so a write left pending cannot
  // land after the folder is removed. Clearing the hook keeps one test's hook from running in the
  // next.
  void TearDown() override {
    FileWriter::Flush();
    Files::SetBeforeReplaceHook(nullptr);
  }

  // Masks off the file type bits, so a regular file with mode 0600 compares equal to plain 0600.
  static unsigned ModeOf(const fs::path& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
  }

  TestSupport::TempDir dir;
  TestSupport::LogCapture log;
};

TEST_F(FileWriterTest, AWriteLandsOffTheCallersThreadAndTheLastWriteOfAFileWins) {
  std::thread::id writtenOn;
  // The hook runs on whichever thread does the write, just before the target is replaced.
  // Returning true lets the write go on.
  Files::SetBeforeReplaceHook([&](const fs::path&) {
    writtenOn = std::this_thread::get_id();
    return true;
  });
  fs::path user = dir / "user.dat", cache = dir / "game.dat";
  // Holding the writer keeps the checks before Flush from racing with it. Hold(false) is never
  // called, so Flush has to complete held writes as well.
  FileWriter::Hold(true);
  FileWriter::Write(user, "first account", {.mode = 0600u});
  FileWriter::Write(cache, "record");
  FileWriter::Write(user, "second account", {.mode = 0600u});
  EXPECT_FALSE(Files::Exists(user)) << "nothing is written on the caller's thread";
  EXPECT_FALSE(FileWriter::Idle());

  FileWriter::Flush();
  EXPECT_TRUE(FileWriter::Idle());
  // A default id would mean that the hook never ran, which would let the next check pass for
  // nothing.
  EXPECT_NE(writtenOn, std::thread::id());
  EXPECT_NE(writtenOn, std::this_thread::get_id());
  EXPECT_EQ(Files::ReadText(user), "second account");
  EXPECT_EQ(ModeOf(user), 0600u);
  EXPECT_EQ(Files::ReadText(cache), "record");

  // A later write of a file replaces it whole, and keeps the mode the file has.
  FileWriter::Write(user, "third account");
  FileWriter::Write(user, "fourth account");
  FileWriter::Flush();
  EXPECT_EQ(Files::ReadText(user), "fourth account");
  EXPECT_EQ(ModeOf(user), 0600u);
  EXPECT_EQ(Files::List(dir.Path(), ".user.dat.tmp").size(), 0u) << "no temporary is left behind";
}

TEST_F(FileWriterTest, AFailedWriteKeepsTheOldFileAndIsLoggedOnTheMainThread) {
  fs::path user = dir / "user.dat";
  ASSERT_TRUE(Files::WriteText(user, "old account"));
  std::thread::id loggedOn;
  int id = Engine::Debug::Subscribe([&](const Engine::LogEntry& e) {
    if (e.type == LogType::Error) loggedOn = std::this_thread::get_id();
  });
  Files::SetBeforeReplaceHook([](const fs::path&) { return false; });  // as a crash before the rename
  std::vector<std::pair<bool, std::thread::id>> told;
  // Appends without a lock, which relies on the callbacks running on this thread, as checked
  // below.
  auto done = [&told](bool written) { told.emplace_back(written, std::this_thread::get_id()); };
  FileWriter::Hold(true);
  FileWriter::Write(user, "new account that never lands", {}, done);
  FileWriter::Write(user, "a later one that fails too", {}, done);
  FileWriter::Flush();
  // The subscriber refers to a local variable, so it has to go before the test returns.
  Engine::Debug::Unsubscribe(id);
  EXPECT_EQ(Files::ReadText(user), "old account");
  ASSERT_EQ(told.size(), 2u) << "both writers hear how the file ended";
  for (auto& [written, on] : told) {
    EXPECT_FALSE(written);
    EXPECT_EQ(on, std::this_thread::get_id());
  }
  EXPECT_TRUE(log.Has(LogType::Error, {"user.dat"}));
  EXPECT_EQ(loggedOn, std::this_thread::get_id());
}

TEST_F(FileWriterTest, ResettingTheGameWaitsForPendingWrites) {
  FileWriter::Hold(true);
  FileWriter::Write(dir / "game.dat", "record");
  // No Flush is called here, so Reset alone has to get the held write onto disk.
  Engine::Application::Reset();  // what the game does on its way out
  EXPECT_EQ(Files::ReadText(dir / "game.dat"), "record");
}

}  // namespace
