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

// `msg` with every line break ("\r\n", "\r" or "\n") written as "\n\t", and every other control
// character but the tab written as "\xHH" (C0 controls and DEL) or "\u00HH" (the UTF-8 C1
// controls), so that no text from outside can drive the terminal that shows the file.
void AppendMessage(std::string& line, std::string_view msg) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (size_t i = 0; i < msg.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(msg[i]);
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < msg.size() && msg[i + 1] == '\n') ++i;
      line += "\n\t";
    } else if ((c < 0x20 && c != '\t') || c == 0x7F) {
      line += "\\x";
      line += kHex[c >> 4];
      line += kHex[c & 15];
    } else if (c == 0xC2 && i + 1 < msg.size() && static_cast<unsigned char>(msg[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(msg[i + 1]) <= 0x9F) {
      unsigned char code = static_cast<unsigned char>(msg[++i]);
      line += "\\u00";
      line += kHex[code >> 4];
      line += kHex[code & 15];
    } else {
      line += static_cast<char>(c);
    }
  }
}

}  // namespace

Writer::Writer(std::filesystem::path info) : Info(std::move(info)) {
  std::filesystem::path folder = Info.parent_path();
  if (folder.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) std::fprintf(stderr, "Log writer: cannot create '%s': %s\n", folder.c_str(), ec.message().c_str());
}

Writer::~Writer() { Close(); }

void Writer::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  opened.clear();
}

bool Writer::Write(std::string_view msg) {
  if (!Enabled) return false;
  auto now = TheClock() ? TheClock()() : Engine::DateTime::Now();
  line.clear();
  line += '[';
  line += Engine::DateTime::FormatUtc(now, "HH:mm:ss");
  line += "] ";
  AppendMessage(line, msg);
  line += '\n';

  if (fd_ >= 0 && opened != Info) Close();
  int error = 0;
  if (fd_ < 0) {
    fd_ = ::open(Info.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd_ < 0) error = errno;
    else opened = Info;
  }
  // One write(2) per line on an unbuffered descriptor: nothing waits in the process for a flush.
  if (error == 0) error = WriteAll(fd_, line);
  if (error == 0) return true;
  Close();  // try a fresh descriptor at the next line
  if (!reported) {
    reported = true;
    std::fprintf(stderr, "Log writer: cannot write to '%s': %s\n", Info.c_str(), std::strerror(error));
  }
  return false;
}

void Writer::SetClock(Clock clock) { TheClock() = std::move(clock); }

}  // namespace Dunek::Tavro::Logging
