#include "foundation/logging/Writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "engine/platform/DateTime.h"

namespace Dunek::Tavro::Logging {
namespace {

Writer::Clock& TheClock() {
  static Writer::Clock clock;
  return clock;
}

// The engine's file helpers report through the engine log; this writer is that log's sink, so it
// does its own plain POSIX append and never logs.
int AppendLine(const std::filesystem::path& path, const std::string& line) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int error = 0;
  const char* p = line.data();
  size_t left = line.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    p += n;
    left -= size_t(n);
  }
  // close() flushes what the kernel holds for us; a failing close loses the line just as well.
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace

Writer::Writer(std::filesystem::path info) : Info(std::move(info)) {
  std::filesystem::path folder = Info.parent_path();
  if (folder.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) std::fprintf(stderr, "Log writer: cannot create '%s': %s\n", folder.c_str(), ec.message().c_str());
}

bool Writer::Write(std::string_view msg) {
  if (!Enabled) return false;
  auto now = TheClock() ? TheClock()() : Engine::DateTime::Now();
  std::string line;
  line.reserve(msg.size() + 12);
  line += '[';
  line += Engine::DateTime::FormatUtc(now, "HH:mm:ss");
  line += "] ";
  line += msg;
  line += '\n';
  int error = AppendLine(Info, line);
  if (error == 0) return true;
  if (!reported) {
    reported = true;
    std::fprintf(stderr, "Log writer: cannot write to '%s': %s\n", Info.c_str(), std::strerror(error));
  }
  return false;
}

void Writer::SetClock(Clock clock) { TheClock() = std::move(clock); }

}  // namespace Dunek::Tavro::Logging
