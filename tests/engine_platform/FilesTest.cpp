/*
 * Checks file access and date formatting against a real scratch folder, real child processes and
 * real environment variables. The fixture points the data folder of Files at a fresh temporary
 * folder and undoes that static state after each test. A hook that runs once the temporary file is
 * complete, but before it is renamed over the target, lets tests fail, kill or pause a write at
 * that exact point. The date tests need no fixture and change TZ for a scope only.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/platform/DateTime.h"
#include "engine/platform/Files.h"
#include "engine_platform/TestHelpers.h"

namespace fs = std::filesystem;
using Engine::Files;
using Engine::LogType;
using TestSupport::ScopedEnv;

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override { Files::SetDataDir(dir.Path()); }
  // The hook and the data folder belong to the whole process, so they are reset here or they would
  // leak into later tests. The empty path removes the override.
  void TearDown() override {
    Files::SetBeforeReplaceHook(nullptr);
    Files::SetDataDir({});
  }

  // Keeps only the permission bits, so the result can be compared with an octal mode such as 0600.
  unsigned ModeOf(const fs::path& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
  }

  TestSupport::TempDir dir;
  TestSupport::LogCapture log;
};

TEST_F(FilesTest, DataFolderFollowsXdgThenHomeThenOverride) {
  Files::SetAppFolder("BossRush");  // the executable names its folder
  // SetUp has set an override, which wins over the environment, so it is removed before the
  // variables are tried.
  Files::SetDataDir({});
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(Files::DataDir(), fs::path("/srv/data/BossRush"));
  }
  Files::SetDataDir({});
  {
    // A relative XDG_DATA_HOME is invalid and ignored.
    ScopedEnv xdg("XDG_DATA_HOME", "relative/data");
    ScopedEnv home("HOME", "/home/player");
    // With XDG_DATA_HOME refused, the folder is built from HOME plus .local/share plus the app
    // folder.
    EXPECT_EQ(Files::DataDir(), fs::path("/home/player/.local/share/BossRush"));
  }
  Files::SetDataDir(dir.Path());
  EXPECT_EQ(Files::DataDir(), dir.Path());
  EXPECT_EQ(Files::DataPath("user.dat"), dir / "user.dat");
  EXPECT_EQ(Files::Combine(dir.Path(), "Log.txt"), dir / "Log.txt");
  // The app folder is static too, and TearDown does not touch it, so later tests would otherwise
  // still see BossRush.
  Files::SetAppFolder("Game");
}

TEST_F(FilesTest, WritesAndReadsTextAndBytesCreatingFolders) {
  // Neither deep nor deep/er exists yet, so the write has to create both.
  auto text = Files::DataPath("deep/er/user.dat");
  ASSERT_TRUE(Files::WriteText(text, R"({"uid":"1","access":"2"})"));
  EXPECT_EQ(Files::ReadText(text), R"({"uid":"1","access":"2"})");

  // The explicit length of 9 keeps the embedded zero bytes. Without it the string would end at the
  // first one and be empty.
  std::string binary("\0\x01\xff\n\r\0end", 9);
  ASSERT_TRUE(Files::WriteBytes(dir / "game.dat", binary));
  EXPECT_EQ(Files::ReadBytes(dir / "game.dat"), binary);

  // A byte-order mark from another editor is not part of the text, but is part of the bytes.
  ASSERT_TRUE(Files::WriteBytes(dir / "bom.txt", "\xEF\xBB\xBFhello"));
  EXPECT_EQ(Files::ReadText(dir / "bom.txt"), "hello");
  // Three bytes of mark and five of hello make 8.
  EXPECT_EQ(Files::ReadBytes(dir / "bom.txt")->size(), 8u);

  // The first append has to create both the folder and the file, and the second has to add to the
  // end.
  ASSERT_TRUE(Files::AppendText(dir / "logs/Log.txt", "[00:00:01] one\n"));
  ASSERT_TRUE(Files::AppendText(dir / "logs/Log.txt", "[00:00:02] two\n"));
  EXPECT_EQ(Files::ReadText(dir / "logs/Log.txt"), "[00:00:01] one\n[00:00:02] two\n");
  EXPECT_EQ(log.Count(LogType::Error), 0) << log.Dump();
}

TEST_F(FilesTest, InterruptedWriteLeavesTheOldFileWhole) {
  auto path = dir / "user.dat";
  ASSERT_TRUE(Files::WriteText(path, "old account"));

  fs::path seen;
  // The hook is handed the final path, not that of the temporary file. Returning false makes the
  // write fail at the last step before the rename.
  Files::SetBeforeReplaceHook([&](const fs::path& target) {
    seen = target;
    // At this point the new bytes are complete on disk, but only in a temporary file.
    EXPECT_EQ(Files::ReadText(target), "old account");
    return false;
  });
  EXPECT_FALSE(Files::WriteText(path, "new account that never lands"));
  EXPECT_EQ(seen, path);
  EXPECT_EQ(Files::ReadText(path), "old account");
  EXPECT_TRUE(log.Has(LogType::Error, {"user.dat"})) << log.Dump();
  // No temporary file is left behind.
  EXPECT_EQ(Files::List(dir.Path()).size(), 1u);

  // The same write succeeds once the hook is gone, so the failed one left nothing behind that
  // blocks a retry.
  Files::SetBeforeReplaceHook(nullptr);
  EXPECT_TRUE(Files::WriteText(path, "new account"));
  EXPECT_EQ(Files::ReadText(path), "new account");
  EXPECT_EQ(Files::List(dir.Path()).size(), 1u);
}

TEST_F(FilesTest, WriteModeIsAppliedAndThenKept) {
  auto path = dir / "user.dat";
  ASSERT_TRUE(Files::WriteText(path, "secret", {.mode = 0600}));
  EXPECT_EQ(ModeOf(path), 0600u);
  // No mode is given here, so the 0600 of the file being replaced has to be carried over to the
  // new one. An explicit mode, as in the 0644 write below, wins over the old one.
  ASSERT_TRUE(Files::WriteText(path, "secret 2"));
  EXPECT_EQ(ModeOf(path), 0600u);
  ASSERT_TRUE(Files::WriteText(path, "shared", {.mode = 0644}));
  EXPECT_EQ(ModeOf(path), 0644u);
}

TEST_F(FilesTest, MoveDeleteAndListByPrefix) {
  // Each file holds its own name, so after a move the content tells which file it came from.
  // Upload_2 is written before Upload_1 to show that List sorts its result.
  for (auto name : {"Upload_2.txt", "Log.txt", "Upload_1.txt", "user.dat"}) ASSERT_TRUE(Files::WriteText(dir / name, name));

  auto uploads = Files::List(dir.Path(), "Upload");
  ASSERT_EQ(uploads.size(), 2u);
  EXPECT_EQ(uploads[0].filename(), "Upload_1.txt");
  EXPECT_EQ(uploads[1].filename(), "Upload_2.txt");
  // A missing folder counts as an empty one.
  EXPECT_TRUE(Files::List(dir / "missing", "Upload").empty());

  // Moving onto an existing file is refused unless asked for.
  EXPECT_FALSE(Files::Move(dir / "Log.txt", dir / "Upload_1.txt"));
  EXPECT_EQ(Files::ReadText(dir / "Upload_1.txt"), "Upload_1.txt");
  EXPECT_TRUE(Files::Move(dir / "Log.txt", dir / "Upload_3.txt"));
  EXPECT_FALSE(Files::Exists(dir / "Log.txt"));
  EXPECT_EQ(Files::ReadText(dir / "Upload_3.txt"), "Log.txt");
  // The third argument allows the move to replace user.dat, whose content is then that of the
  // first Log.txt, moved twice.
  EXPECT_TRUE(Files::Move(dir / "Upload_3.txt", dir / "user.dat", true));
  EXPECT_EQ(Files::ReadText(dir / "user.dat"), "Log.txt");
  EXPECT_FALSE(Files::Move(dir / "nothing.txt", dir / "elsewhere.txt"));

  EXPECT_TRUE(Files::Delete(dir / "Upload_1.txt"));
  EXPECT_FALSE(Files::Exists(dir / "Upload_1.txt"));
  EXPECT_TRUE(Files::Delete(dir / "Upload_1.txt"));  // already gone is fine

  ASSERT_TRUE(Files::CreateDirectories(dir / "a/b/c"));
  EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
}

TEST_F(FilesTest, FailuresNameThePath) {
  EXPECT_FALSE(Files::ReadText(dir / "absent.dat").has_value());
  EXPECT_TRUE(log.Has(LogType::Error, {"absent.dat"})) << log.Dump();
  EXPECT_FALSE(Files::CreationTime(dir / "absent.dat").has_value());
  // A folder stands where the file should go.
  ASSERT_TRUE(Files::CreateDirectories(dir / "taken"));
  EXPECT_FALSE(Files::WriteText(dir / "taken", "x"));
  // The failed write must not have removed the folder to make room for the file.
  EXPECT_TRUE(fs::is_directory(dir / "taken"));
}

TEST_F(FilesTest, OnlyRegularFilesAreReadAndNothingWaitsForAWriter) {
  Files::WriteText(dir / "real.dat", "kept");
  // A reader that waited for a writer is let go by the watchdog, and says so.
  TestSupport::GuardedFifo fifo(dir / "fifo.dat");
  ASSERT_TRUE(fifo.Made());
  fs::create_directories(dir / "folder.dat");
  // Both links are judged by what they point to: this one leads to a device and is refused, while
  // link.dat leads to a regular file and is read.
  fs::create_symlink("/dev/null", dir / "device.dat");
  fs::create_symlink(dir / "real.dat", dir / "link.dat");
  struct Case {
    const char* name;
    bool readable;
  };
  for (const Case& c : {Case{"fifo.dat", false}, Case{"folder.dat", false}, Case{"device.dat", false},
                        Case{"link.dat", true}}) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so an error found below was logged by this read.
    log.entries.clear();
    auto bytes = Files::ReadBytes(dir / c.name);
    EXPECT_EQ(bytes.has_value(), c.readable);
    if (c.readable) {
      EXPECT_EQ(bytes, "kept");
    } else {
      EXPECT_TRUE(log.Has(LogType::Error, {c.name})) << log.Dump();
    }
  }
  // The guard steps in after its default patience of ten seconds, so a read that blocked on the
  // FIFO would show up here as a rescue.
  EXPECT_FALSE(fifo.Rescued()) << "no wait for a writer";
}

TEST_F(FilesTest, AWriteKilledBeforeItsRenameLeavesATemporaryThatIsRemovedLater) {
  const fs::path target = dir / "game.dat";
  ASSERT_TRUE(Files::WriteText(target, "old"));
  // A process killed after its temporary file is complete and before the rename.
  for (int kill = 0; kill < 2; ++kill) {
    // Each round leaves one temporary file behind, and the two must have different names for the
    // counts below to hold.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child ends inside the hook with _exit, so no cleanup code runs, neither that of the
      // write nor the destructor of dir, which would delete the folder the parent still uses.
      // Status 0 therefore means that the hook was reached, and status 1 that WriteText returned.
      Files::SetBeforeReplaceHook([](const fs::path&) -> bool { ::_exit(0); });
      Files::WriteText(target, "new");
      ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // Files that are not temporaries of this target stay.
  const char* others[] = {".user.dat.tmp-AbC123", "game.dat.tmp-AbC123", ".game.dat.tmp-Ab", ".game.dat.bak"};
  // Near misses: a temporary of another target, a name without the leading dot, one with a suffix
  // of only two characters, and one that is no temporary at all.
  for (const char* name : others) Files::WriteText(dir / name, "other");
  // The target, two temporaries and the four others make 7 files. After the removal 5 are left.
  ASSERT_EQ(Files::List(dir.Path()).size(), 3u + std::size(others));

  EXPECT_EQ(Files::RemoveStaleTemporaries(target), 2);
  EXPECT_EQ(Files::ReadText(target), "old");
  EXPECT_EQ(Files::List(dir.Path()).size(), 1u + std::size(others));
  for (const char* name : others) EXPECT_TRUE(Files::Exists(dir / name)) << name;
  EXPECT_TRUE(log.Has(LogType::Log, {".game.dat.tmp-", "interrupted write"})) << log.Dump();
  EXPECT_EQ(Files::RemoveStaleTemporaries(target), 0);
  // A folder that does not exist gives 0 rather than a failure.
  EXPECT_EQ(Files::RemoveStaleTemporaries(dir / "absent" / "game.dat"), 0) << "a missing folder";
}

TEST_F(FilesTest, ATemporaryStillBeingWrittenByAnotherGameIsLeftAlone) {
  const fs::path target = dir / "game.dat";
  ASSERT_TRUE(Files::WriteText(target, "old"));
  // Another game on the same folder, held just before its rename until told to go on.
  int go[2], ready[2];
  // The ready pipe tells the parent that the child has reached its hook, and the go pipe tells the
  // child to continue. Blocking reads put the two processes in order without any sleeping.
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(ready), 0);
  pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    Files::SetBeforeReplaceHook([&](const fs::path&) {
      char byte = 1;
      // The order matters: the child reports first and only then waits. If either step fails the
      // hook returns false, the write fails and the child exits with 1.
      bool told = ::write(ready[1], &byte, 1) == 1 && ::read(go[0], &byte, 1) == 1;
      return told;
    });
    ::_exit(Files::WriteText(target, "the other game's save") ? 0 : 1);
  }
  char byte = 0;
  // Blocks until the child is in its hook, when its temporary file is complete but not yet
  // renamed.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(Files::List(dir.Path(), ".game.dat.tmp-").size(), 1u) << "its write is in flight";

  // This game starts meanwhile and clears what interrupted writes left.
  EXPECT_EQ(Files::RemoveStaleTemporaries(target), 0);
  // The name has the same form as those removed in the test above, so the name alone cannot
  // decide: a temporary whose writer is still alive has to be told from an abandoned one.
  EXPECT_EQ(Files::List(dir.Path(), ".game.dat.tmp-").size(), 1u);

  // Lets the child go on to its rename. Waiting for its exit then makes sure the target has been
  // replaced before it is read.
  ASSERT_EQ(::write(go[1], &byte, 1), 1);
  int status = 0;
  ::waitpid(other, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other game's save landed";
  EXPECT_EQ(Files::ReadText(target), "the other game's save");
  EXPECT_TRUE(Files::List(dir.Path(), ".game.dat.tmp-").empty());
  for (int fd : {go[0], go[1], ready[0], ready[1]}) ::close(fd);
}

TEST_F(FilesTest, CreationTimeIsWhenTheFileWasWritten) {
  // Two seconds of slack on either side absorb differences between the file system's timestamps
  // and the system clock.
  auto before = std::chrono::system_clock::now() - std::chrono::seconds(2);
  ASSERT_TRUE(Files::WriteText(dir / "Upload_1.txt", "log"));
  auto created = Files::CreationTime(dir / "Upload_1.txt");
  auto after = std::chrono::system_clock::now() + std::chrono::seconds(2);
  ASSERT_TRUE(created);
  EXPECT_GE(*created, before);
  EXPECT_LE(*created, after);
}

// ---- dates and the time zone ----

using Engine::DateTime;
using Engine::TimeZoneInfo;

TEST(DateTime, FormatsByPattern) {
  auto t = DateTime::FromUnixSeconds(1700000000) + std::chrono::milliseconds(123);  // 2023-11-14 22:13:20.123 UTC
  // Case matters in a pattern: MM is the month, 11 here, and mm the minutes, 13. Brackets, dashes,
  // colons and spaces are copied as they are.
  std::pair<const char*, const char*> cases[] = {
      {"HH:mm:ss", "22:13:20"},
      {"yyyyMMdd", "20231114"},
      {"dd-MM-yyyy", "14-11-2023"},
      {"[yyyy-MM-dd HH:mm:ss.fff]", "[2023-11-14 22:13:20.123]"},
      {"", ""},
  };
  for (auto [pattern, expected] : cases) EXPECT_EQ(DateTime::FormatUtc(t, pattern), expected) << pattern;

  // Before the epoch, seconds still round towards the past.
  EXPECT_EQ(DateTime::FormatUtc(DateTime::FromUnixSeconds(-1), "yyyy-MM-dd HH:mm:ss"), "1969-12-31 23:59:59");
  // Rounding is down, not towards zero: 5.999 seconds gives 5, and half a second before the epoch
  // gives -1, where plain truncation would give 0.
  EXPECT_EQ(DateTime::UnixSeconds(DateTime::FromUnixSeconds(5) + std::chrono::milliseconds(999)), 5);
  EXPECT_EQ(DateTime::UnixSeconds(DateTime::FromUnixSeconds(0) - std::chrono::milliseconds(500)), -1);
}

TEST(DateTime, LocalZoneNameOffsetAndDates) {
  auto t = DateTime::FromUnixSeconds(1700000000);  // 22:13:20 UTC
  // The sign in a POSIX TZ value is the reverse of the offset: IST-5:30 lies 330 minutes east of
  // UTC, so 22:13 becomes 03:43 on the next day, and EST5 lies 300 minutes west, which gives
  // 17:13.
  struct Case {
    const char* tz;
    int offsetMinutes;
    const char* localTime;
    const char* name;
  } cases[] = {
      {"IST-5:30", 330, "15-11-2023 03:43", "IST-5:30"},
      {"EST5", -300, "14-11-2023 17:13", "EST5"},
      {"UTC0", 0, "14-11-2023 22:13", "UTC0"},
  };
  for (const auto& c : cases) {
    // ScopedEnv changes only the variable and does not call tzset, so the functions under test
    // have to pick up the new zone themselves.
    ScopedEnv tz("TZ", c.tz);
    EXPECT_EQ(TimeZoneInfo::LocalOffsetMinutes(), c.offsetMinutes) << c.tz;
    EXPECT_EQ(DateTime::FormatLocal(t, "dd-MM-yyyy HH:mm"), c.localTime) << c.tz;
    EXPECT_EQ(TimeZoneInfo::LocalName(), c.name) << c.tz;
  }
  {
    // For a zone file the name is the part after the zoneinfo folder, without the leading colon.
    ScopedEnv tz("TZ", ":/usr/share/zoneinfo/Europe/Berlin");
    EXPECT_EQ(TimeZoneInfo::LocalName(), "Europe/Berlin");
  }
  ::tzset();
}

}  // namespace
