#include "foundation/logging/Writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/LogText.h"
#include "engine/platform/DateTime.h"

namespace Dunek::Tavro::Logging {
namespace {

Writer::Clock& TheClock() {
  static Writer::Clock clock;
  return clock;
}

// The engine's file helpers report through the engine log; this writer is that log's sink, so it
// does its own plain POSIX writes and never logs. Answers 0 or the errno of the failure.
int WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    p += n;
    left -= size_t(n);
  }
  return 0;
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
  line.clear();
  line += '[';
  line += Engine::DateTime::FormatUtc(now, "HH:mm:ss");
  line += "] ";
  Engine::AppendLogText(line, msg);
  line += '\n';

  // Opened for this line alone: another game on the same folder may move the file aside at its
  // start, and a line written after that must not land in the moved file. A link under the name
  // is never followed (the line is lost rather than written somewhere outside the folder), and
  // only a regular file takes lines: the open does not wait (a pipe without a reader fails at
  // once) and whatever else it opened is left unwritten.
  int error = 0;
  const char* why = nullptr;
  int fd = ::open(Info.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
  if (fd < 0) {
    error = errno;
  } else {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
      error = errno;
    else if (!S_ISREG(info.st_mode))
      why = "it is not a regular file";
    else
      error = WriteAll(fd, line);
    // close() hands the line over for good; a failing close loses it just as well.
    if (::close(fd) != 0 && error == 0) error = errno;
  }
  if (error == 0 && !why) return true;
  if (!reported) {
    reported = true;
    std::fprintf(stderr, "Log writer: cannot write to '%s': %s\n", Info.c_str(), why ? why : std::strerror(error));
  }
  return false;
}

void Writer::SetClock(Clock clock) { TheClock() = std::move(clock); }

}  // namespace Dunek::Tavro::Logging
