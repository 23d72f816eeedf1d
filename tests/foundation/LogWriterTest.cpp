/*
 * Pins down the text that the log writer puts in its file and how it behaves when the file cannot
 * or must not be written. Each case points a Writer at a path in a temporary folder, writes
 * through it and reads the file back as raw bytes. The clock is static and shared by all writers,
 * so the fixture fixes it before each case and resets it afterwards. Other cases put a link, a
 * pipe or a folder under the log's name and expect Write to return false without harm to what is
 * there.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Files.h"
#include "engine_platform/TestHelpers.h"
#include "foundation/logging/Writer.h"

using Dunek::Tavro::Logging::Writer;
namespace fs = std::filesystem;

namespace {

// 13:05:09 UTC on 2024-03-01.
constexpr std::int64_t kAt130509 = 1709298309;

class LogWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Writer::SetClock([] { return Engine::DateTime::FromUnixSeconds(kAt130509); });
  }
  void TearDown() override { Writer::SetClock(nullptr); }

  static std::string Read(const fs::path& path) { return Engine::Files::ReadText(path).value_or("<missing>"); }

  // How many of this process's descriptors are open on `path`.
  static int OpenDescriptors(const fs::path& path) {
    // Entries of /proc/self/fd are links to the open files, so this works on Linux only and needs
    // the path in the same absolute form as the link target. A link that cannot be read gives an
    // empty path and counts as no match.
    int n = 0;
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/self/fd", ec)) {
      std::error_code link;
      n += fs::read_symlink(fd.path(), link) == path;
    }
    return n;
  }

  // What `run` writes on standard error.
  std::string StandardError(const std::function<void()>& run) {
    const fs::path file = dir / "stderr.txt";
    // Text already buffered has to leave before descriptor 2 is redirected, or it would end up in
    // the captured file. The flush after the run does the same for the captured text before the
    // old descriptor comes back.
    std::fflush(stderr);
    int saved = ::dup(2);
    // Truncation matters because the pipe case captures twice into this one file.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ::dup2(fd, 2);
    ::close(fd);
    run();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    return Read(file);
  }

  TestSupport::TempDir dir;
};

}  // namespace

TEST_F(LogWriterTest, LinesAreStampedWithUtcTime) {
  // A zone far from UTC shows that the stamp ignores local time.
  TestSupport::ScopedEnv tz("TZ", "Asia/Tokyo");
  Writer log(dir / "Log.txt");
  EXPECT_TRUE(log.Write("abc"));
  EXPECT_TRUE(log.Write(""));
  // Tokyo is nine hours ahead, so a local stamp would read 22:05:09. An empty message still gets a
  // stamped line.
  EXPECT_EQ(Read(dir / "Log.txt"),
            "[13:05:09] abc\n"
            "[13:05:09] \n");
}

TEST_F(LogWriterTest, LineBreaksInAMessageContinueItsLineAndCannotForgeAnother) {
  struct Case {
    const char* msg;
    const char* written;
  };
  // Each break becomes a newline and a tab, whether it is LF, CR or the pair CR LF, which counts
  // once. Two breaks in a row leave a line holding just the tab, and so does a break at the end.
  const Case cases[] = {
      {"Exception\nat Boss.Update\nat Control.Update", "[13:05:09] Exception\n\tat Boss.Update\n\tat Control.Update\n"},
      {"u-1\n[13:05:10] Login as:admin", "[13:05:09] u-1\n\t[13:05:10] Login as:admin\n"},
      {"u-1\r\n[13:05:10] forged", "[13:05:09] u-1\n\t[13:05:10] forged\n"},
      {"u-1\r[13:05:10] forged", "[13:05:09] u-1\n\t[13:05:10] forged\n"},
      {"two\n\nbreaks", "[13:05:09] two\n\t\n\tbreaks\n"},
      {"ends with a break\n", "[13:05:09] ends with a break\n\t\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg);
    // A fresh folder for each case is needed because the writer appends, so earlier lines would
    // spoil the exact comparison.
    TestSupport::TempDir folder;
    Writer log(folder / "Log.txt");
    ASSERT_TRUE(log.Write(c.msg));
    std::string text = Read(folder / "Log.txt");
    EXPECT_EQ(text, c.written);
    // Only the writer's own stamp begins a line.
    int stamps = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) stamps += !line.empty() && line[0] == '[';
    EXPECT_EQ(stamps, 1);
  }
}

TEST_F(LogWriterTest, ControlCharactersSeparatorsAndBidirectionalControlsAreWrittenAsEscapes) {
  using namespace std::string_literals;
  struct Case {
    std::string msg;
    std::string written;
  };
  const Case cases[] = {
      {"Login as:\x1B]0;owned\x07\x1B[2J"s, "[13:05:09] Login as:\\x1B]0;owned\\x07\\x1B[2J\n"s},
      {"u\0id"s, "[13:05:09] u\\x00id\n"s},
      {"del\x7F and bs\b and ff\f and vt\v"s, "[13:05:09] del\\x7F and bs\\x08 and ff\\x0C and vt\\x0B\n"s},
      {"c1 csi \xC2\x9B""31m and nel \xC2\x85"s, "[13:05:09] c1 csi \\u009B31m and nel \\u0085\n"s},
      {"line sep \xE2\x80\xA8 and paragraph sep \xE2\x80\xA9"s,
       "[13:05:09] line sep \\u2028 and paragraph sep \\u2029\n"s},
      {"uid \xE2\x80\xAEtxt.exe\xE2\x80\xAC \xE2\x81\xA6x\xE2\x81\xA9 \xE2\x80\x8E\xE2\x80\x8F\xE2\x80\xAA\xE2\x81\xA8\xD8\x9C"s,
       "[13:05:09] uid \\u202Etxt.exe\\u202C \\u2066x\\u2069 \\u200E\\u200F\\u202A\\u2068\\u061C\n"s},
      {"kept: tab\there, \xC2\xA0 (no-break space), caf\xC3\xA9, \\x1B as typed"s,
       "[13:05:09] kept: tab\there, \xC2\xA0 (no-break space), caf\xC3\xA9, \\x1B as typed\n"s},
      {"kept: \xE2\x80\x93 dash, \xE2\x80\xA6 ellipsis, \xE2\x82\xAC euro, \xE2\x81\xB0 superscript, \xD8\xA7 alef"s,
       "[13:05:09] kept: \xE2\x80\x93 dash, \xE2\x80\xA6 ellipsis, \xE2\x82\xAC euro, \xE2\x81\xB0 superscript, \xD8\xA7 alef\n"s},
  };
  for (const Case& c : cases) {
    // The expected text labels the case because the raw message would send its control characters
    // to the terminal.
    SCOPED_TRACE(c.written);
    TestSupport::TempDir folder;
    Writer log(folder / "Log.txt");
    ASSERT_TRUE(log.Write(c.msg));
    EXPECT_EQ(Read(folder / "Log.txt"), c.written);
  }
}

TEST_F(LogWriterTest, TheConsoleEchoOfAMessageIsEscapedAsItsLineInTheFile) {
  const std::string msg = "Login as:\x1B]0;owned\x07\x1B[2J \xC2\x9B""31m \xE2\x80\xAE""exe.txt \xE2\x80\xA8 \xE2\x81\xA6\nsecond\rthird";
  Writer log(dir / "Log.txt");
  ASSERT_TRUE(log.Write(msg));
  Engine::Debug::SetEcho(true);
  const std::string echoed = StandardError([&] { Engine::Debug::Log(msg); });
  Engine::Debug::SetEcho(false);
  const std::string line = Read(dir / "Log.txt");
  // A missing file reads as "<missing>", nine characters, and substr would throw on it.
  ASSERT_GT(line.size(), 11u);
  // The stamp "[13:05:09] " takes 11 characters, and what follows it, final newline included, must
  // match the echo.
  EXPECT_EQ(echoed, "[Log] " + line.substr(11)) << "the same text after the stamp and the type";
  // The comparison above would also pass if both outputs were raw, so the echo is searched for the
  // raw sequences themselves.
  for (const char* raw : {"\x1B", "\x07", "\xC2\x9B", "\xE2\x80\xAE", "\xE2\x80\xA8", "\xE2\x81\xA6", "\r"})
    EXPECT_EQ(echoed.find(raw), std::string::npos) << "raw on the console";
}

TEST_F(LogWriterTest, StampHasTwoDigitsPerFieldOnA24HourClock) {
  Writer::SetClock([] { return Engine::DateTime::FromUnixSeconds(kAt130509 - 13 * 3600 - 5 * 60); });  // 00:00:09
  Writer log(dir / "Log.txt");
  log.Write("midnight");
  // Changing the clock under a live writer shows that it is asked again for each line, not once at
  // construction.
  Writer::SetClock([] { return Engine::DateTime::FromUnixSeconds(kAt130509 + 10 * 3600); });  // 23:05:09
  log.Write("late");
  EXPECT_EQ(Read(dir / "Log.txt"), "[00:00:09] midnight\n[23:05:09] late\n");
}

TEST_F(LogWriterTest, DisabledWriterLeavesTheFileUntouched) {
  Writer log(dir / "Log.txt");
  log.Enabled = false;
  EXPECT_FALSE(log.Write("dropped"));
  EXPECT_FALSE(fs::exists(dir / "Log.txt")) << "not even created";

  ASSERT_TRUE(Engine::Files::WriteText(dir / "Log.txt", "kept\n"));
  struct stat before {};
  ::stat((dir / "Log.txt").c_str(), &before);
  log.Write("dropped again");
  struct stat after {};
  ::stat((dir / "Log.txt").c_str(), &after);
  EXPECT_EQ(Read(dir / "Log.txt"), "kept\n");
  // Equal contents do not rule out a rewrite with the same bytes, so the modification time is
  // compared too, in nanoseconds and seconds.
  EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
  EXPECT_EQ(before.st_mtim.tv_sec, after.st_mtim.tv_sec);

  // The flag is read at each Write, so one writer can be switched off and on again.
  log.Enabled = true;
  log.Write("back");
  EXPECT_EQ(Read(dir / "Log.txt"), "kept\n[13:05:09] back\n");
}

TEST_F(LogWriterTest, FolderIsMadeAtConstructionAndFileAtFirstLine) {
  fs::path path = dir / "a" / "b" / "Log.txt";
  Writer log(path);
  EXPECT_TRUE(fs::is_directory(dir / "a" / "b"));
  EXPECT_FALSE(fs::exists(path));
  log.Write("first");
  EXPECT_EQ(Read(path), "[13:05:09] first\n");
}

TEST_F(LogWriterTest, EachLineOpensAndClosesTheFileSoAFileMovedAsideIsNeverWrittenAgain) {
  auto path = dir / "Log.txt";
  Writer log(path);
  ASSERT_TRUE(log.Write("first session, before the move"));
  EXPECT_EQ(OpenDescriptors(path), 0) << "nothing is held open between lines";
  // Another game on the folder starts and moves the log aside while this one still runs.
  fs::rename(path, dir / "Upload_1.txt");
  // A descriptor kept from the first line would follow the renamed file, and this line would land
  // in Upload_1.txt. Opening by name makes a new Log.txt instead.
  ASSERT_TRUE(log.Write("first session, after the move"));
  EXPECT_EQ(Read(dir / "Upload_1.txt"), "[13:05:09] first session, before the move\n");
  EXPECT_EQ(Read(path), "[13:05:09] first session, after the move\n");
  EXPECT_EQ(OpenDescriptors(path), 0);
  // An open descriptor is listed under the file's current name, so the moved file needs its own
  // check.
  EXPECT_EQ(OpenDescriptors(dir / "Upload_1.txt"), 0);
}

TEST_F(LogWriterTest, ALinkUnderTheFileNameIsNeverFollowed) {
  TestSupport::TempDir outside;
  ASSERT_TRUE(Engine::Files::WriteText(outside / "existing.txt", "not the game's\n"));
  struct Case {
    const char* name;
    fs::path target;
  };
  // An open that followed links would create the missing target in the first case and append to a
  // foreign file in the second. Both are checked after the loop.
  const Case cases[] = {{"a dangling link", outside / "made-by-the-log.txt"},
                        {"a link to a file", outside / "existing.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSupport::TempDir folder;
    fs::create_symlink(c.target, folder / "Log.txt");
    Writer log(folder / "Log.txt");
    EXPECT_FALSE(log.Write("a line"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "Log.txt")));
  }
  EXPECT_FALSE(fs::exists(outside / "made-by-the-log.txt"));
  EXPECT_EQ(Read(outside / "existing.txt"), "not the game's\n");
}

TEST_F(LogWriterTest, APipeUnderTheFileNameTakesNoLineAndNeverHoldsTheGame) {
  for (bool reader : {false, true}) {
    SCOPED_TRACE(reader ? "a pipe that something reads" : "a pipe nobody reads");
    TestSupport::TempDir folder;
    const fs::path path = folder / "Log.txt";
    // A writer stuck on the pipe gets through after a while, so that this fails instead of hanging.
    TestSupport::GuardedFifo fifo(path, std::chrono::seconds(10), TestSupport::GuardedFifo::Guard::Writer);
    ASSERT_TRUE(fifo.Made());
    // A nonblocking open for reading returns at once even with no writer. The read end must exist
    // before the writer tries, since a nonblocking open for writing succeeds only when there is a
    // reader.
    int readEnd = reader ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    if (reader) {
      ASSERT_GE(readEnd, 0);
    }

    Writer log(path);
    // Both start as true, so false can only come from Write.
    bool first = true, second = true;
    const std::string complaints = StandardError([&] {
      first = log.Write("a line");
      second = log.Write("another line");
    });
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_FALSE(fifo.Rescued()) << "the writer waited on the pipe";
    // Without a reader the open itself fails with "No such device or address". With one it
    // succeeds, and the file type is what turns the line away. Two failed writes give one
    // complaint.
    EXPECT_EQ(complaints, "Log writer: cannot write to '" + path.string() +
                              (reader ? "': it is not a regular file\n" : "': No such device or address\n"))
        << "said once";
    if (reader) {
      char buffer[64];
      // An empty pipe gives 0 when no one has it open for writing and -1 when someone does, so
      // either result means that no bytes arrived.
      EXPECT_LE(::read(readEnd, buffer, sizeof buffer), 0) << "nothing went into the pipe";
      ::close(readEnd);
    }
    EXPECT_EQ(fs::symlink_status(path).type(), fs::file_type::fifo) << "left where it is";

    // Once the name is free again, the lines go on.
    fs::remove(path);
    EXPECT_TRUE(log.Write("found"));
    EXPECT_EQ(Read(path), "[13:05:09] found\n");
  }
}

TEST_F(LogWriterTest, UnwritableFileFailsQuietlyAndNeverThroughTheEngineLog) {
  TestSupport::LogCapture logs;
  // Opening a folder for writing fails even for a privileged user, which removing write permission
  // would not ensure.
  fs::create_directories(dir / "Log.txt");  // a folder where the file should be
  Writer log(dir / "Log.txt");
  EXPECT_FALSE(log.Write("lost"));
  EXPECT_FALSE(log.Write("lost again"));
  EXPECT_TRUE(logs.entries.empty()) << logs.Dump();

  // The writer keeps working once the file can be written again.
  fs::remove(dir / "Log.txt");
  EXPECT_TRUE(log.Write("found"));
  EXPECT_EQ(Read(dir / "Log.txt"), "[13:05:09] found\n");
}
