#pragma once
// Test helper: a private X display for window tests in this process. Starts Xvfb on a free
// display number (Xvfb picks it and reports it through a pipe), points DISPLAY at it, and stops it
// again when the helper goes.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace test {

class XvfbDisplay {
 public:
  XvfbDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      int null = open("/dev/null", O_WRONLY);
      if (null >= 0) {
        dup2(null, 1);
        dup2(null, 2);
      }
      std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      return;
    }
    // The display number arrives once the server accepts connections.
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return;
    previous_ = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    hadDisplay_ = std::getenv("DISPLAY") != nullptr;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    ready_ = true;
  }

  ~XvfbDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (!ready_) return;
    if (hadDisplay_) setenv("DISPLAY", previous_.c_str(), 1);
    else unsetenv("DISPLAY");
  }

  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  /// True once the display is up and DISPLAY names it.
  bool ready() const { return ready_; }

 private:
  pid_t pid_ = -1;
  bool ready_ = false;
  bool hadDisplay_ = false;
  std::string previous_;
};

}  // namespace test
