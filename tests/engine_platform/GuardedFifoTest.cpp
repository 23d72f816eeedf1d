// The FIFO guard that the log and file tests lean on: a writer stuck on the FIFO is let through and
// reported, and a FIFO nobody is stuck on is left alone, so a slow test never reads as a rescue.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <future>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine_platform/TestHelpers.h"

namespace {

using Guard = TestSupport::GuardedFifo::Guard;
constexpr auto kPatience = std::chrono::milliseconds(20);

TEST(GuardedFifoTest, AWriterStuckOnTheFifoIsLetThroughAndReported) {
  for (bool full : {false, true}) {
    SCOPED_TRACE(full ? "in write(), the pipe full and its reader not reading" : "in open(), no reader");
    TestSupport::TempDir dir;
    const auto path = dir / "fifo";
    TestSupport::GuardedFifo fifo(path, kPatience, Guard::Writer);
    ASSERT_TRUE(fifo.Made());
    const int readEnd = full ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    const std::string lines(full ? 2 * ::fcntl(readEnd, F_GETPIPE_SZ) : 0, 'x');

    std::promise<bool> through;
    std::future<bool> done = through.get_future();
    std::thread writer([&] {
      const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
      bool wrote = fd >= 0 && ::write(fd, lines.data(), lines.size()) == ssize_t(lines.size());
      if (fd >= 0) ::close(fd);
      through.set_value(wrote);
    });
    // Only a hang limit: a guard that left the writer stuck fails here instead of hanging.
    const bool freed = done.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    if (!freed) {
      const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      char buffer[4096];
      while (done.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        (void)::read(fd, buffer, sizeof buffer);
      ::close(fd);
    }
    writer.join();
    EXPECT_TRUE(freed) << "the guard left the writer stuck";
    EXPECT_TRUE(done.get());
    EXPECT_TRUE(fifo.Rescued());
    if (readEnd >= 0) ::close(readEnd);
  }
}

TEST(GuardedFifoTest, AFifoNobodyIsStuckOnIsLeftAloneAfterItsPatience) {
  for (bool writer : {false, true}) {
    SCOPED_TRACE(writer ? "a writer holds it open with a line in it" : "nobody opens it");
    TestSupport::TempDir dir;
    const auto path = dir / "fifo";
    TestSupport::GuardedFifo fifo(path, kPatience, Guard::Writer);
    ASSERT_TRUE(fifo.Made());
    const int readEnd = writer ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    const int writeEnd = writer ? ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    if (writer) {
      ASSERT_EQ(::write(writeEnd, "a line\n", 7), 7);
    }

    // However late this thread gets to look, the guard has looked by then.
    for (int i = 0; i < 60000 && !fifo.Watching(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(fifo.Watching());
    EXPECT_FALSE(fifo.Rescued());
    if (writer) {
      char buffer[16] = {};
      EXPECT_EQ(::read(readEnd, buffer, sizeof buffer), 7) << "the guard drained the pipe";
      ::close(writeEnd);
      ::close(readEnd);
    } else {
      const int probe = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);  // fails without a reader
      const int error = errno;
      EXPECT_EQ(probe, -1) << "the guard opened it for reading";
      if (probe >= 0) {
        ::close(probe);
      } else {
        EXPECT_EQ(error, ENXIO);
      }
    }
  }
}

}  // namespace
