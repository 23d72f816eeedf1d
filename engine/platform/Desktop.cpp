/*
 * Opens web addresses by starting xdg-open as a child process, after checking the address. The
 * process ids of started children are kept in one shared state object, and polling removes those
 * that have exited; it runs from the frame loop and at the start of each open request. An
 * installed hook receives the command line instead, and then no process is started.
 */
#include "engine/platform/Desktop.h"

#include <cerrno>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Log.h"
#include "engine/core/Application.h"

extern char** environ;

namespace Engine {

namespace {
// Polls once per frame, registered with the frame loop on first use.
class DesktopPump final : public EngineSystem {
 public:
  void OnPoll(float unscaledDeltaTime) override {
    (void)unscaledDeltaTime;
    Desktop::Poll();
  }
};
void EnsurePolled() {
  static DesktopPump system;
  Application::AddSystem(&system);
}
}  // namespace

namespace {

struct DesktopState {
  Desktop::SpawnHook hook;
  std::vector<pid_t> children;  // openers still to be reaped
};

DesktopState& State() {
  static DesktopState state;
  return state;
}

// Only text is lowered, so prefix must already be in lower case.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool Desktop::IsOpenableUrl(std::string_view url) {
  size_t schemeLength = StartsWithIgnoreCase(url, "https://") ? 8 : StartsWithIgnoreCase(url, "http://") ? 7 : 0;
  if (schemeLength == 0 || url.size() == schemeLength || url.size() > kMaxUrlLength) return false;
  // A host must follow the scheme.
  char first = url[schemeLength];
  if (first == '/' || first == '?' || first == '#') return false;
  // Read as unsigned, so UTF-8 bytes from 0x80 up pass; as negative signed values they would fail
  // the <= 0x20 test.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

bool Desktop::OpenUrl(std::string_view url) {
  EnsurePolled();
  Poll();
  if (!IsOpenableUrl(url)) {
    std::string shown(url.substr(0, 200));
    if (url.size() > shown.size()) shown += "...";
    Debug::LogError("Refusing to open '" + shown + "': only http:// and https:// addresses of at most " +
                    std::to_string(kMaxUrlLength) + " characters without spaces or control characters are opened");
    return false;
  }
  std::vector<std::string> argv = {"xdg-open", std::string(url)};
  auto& s = State();
  if (s.hook) return s.hook(argv);

  std::vector<char*> args;
  // These pointers refer into argv's strings, so argv must stay unchanged until the spawn call
  // returns.
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp returns the error code itself, hence strerror(error) and not errno.
  int error = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (error != 0) {
    Debug::LogError("Cannot open '" + std::string(url) + "': starting xdg-open failed: " + std::strerror(error));
    return false;
  }
  // True means the opener was started; its exit status is never examined.
  s.children.push_back(pid);
  return true;
}

void Desktop::Poll() {
  auto& children = State().children;
  std::erase_if(children, [](pid_t pid) {
    int status = 0;
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    // waitpid gives 0 while the child runs, which keeps it listed. ECHILD means there is no such
    // child left to wait for, so the id is dropped too.
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

void Desktop::SetSpawnHook(SpawnHook hook) { State().hook = std::move(hook); }

}  // namespace Engine
