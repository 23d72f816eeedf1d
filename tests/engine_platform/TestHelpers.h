#pragma once
// Small fixtures shared by the engine service tests: a log recorder, a scratch folder, an
// environment variable for a scope and a FIFO that cannot hang a test.

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace TestSupport {

/// Records every engine log message while alive, and keeps them off standard error.
class LogCapture {
 public:
  LogCapture() {
    Engine::Debug::SetEcho(false);
    id_ = Engine::Debug::Subscribe([this](const Engine::LogEntry& e) { entries.push_back(e); });
  }
  ~LogCapture() {
    Engine::Debug::Unsubscribe(id_);
    Engine::Debug::SetEcho(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  /// Whether a message of `type` contains every one of `fragments`.
  bool Has(Engine::LogType type, std::initializer_list<std::string_view> fragments) const {
    for (const auto& e : entries) {
      if (e.type != type) continue;
      bool all = true;
      for (auto f : fragments) all = all && e.message.find(f) != std::string::npos;
      if (all) return true;
    }
    return false;
  }
  int Count(Engine::LogType type) const {
    int n = 0;
    for (const auto& e : entries) n += e.type == type;
    return n;
  }
  /// All messages, one per line, for failure output.
  std::string Dump() const {
    std::string out;
    for (const auto& e : entries) out += std::string(Engine::LogTypeName(e.type)) + ": " + e.message + "\n";
    return out;
  }

  std::vector<Engine::LogEntry> entries;

 private:
  int id_ = 0;
};

/// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bossrush-test-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

/// Sets an environment variable for a scope and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    had_ = std::getenv(name) != nullptr;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_)
      ::setenv(name_.c_str(), old_.c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::string old_;
  bool had_ = false;
};

/// A FIFO made at `path`, with a watchdog: once `patience` has passed, it keeps opening the FIFO
/// for writing and closing it again, so a reader stuck waiting for a writer sees an empty file
/// and the test goes on to fail instead of hanging. `Rescued()` says whether a reader was stuck.
/// Guarding a writer instead, the watchdog then looks for a thread of this process asleep on the
/// FIFO as a writer (in open(), waiting for a reader, or in write(), waiting for room) and only
/// then opens the FIFO for reading and drains it, so that writer gets through; `Rescued()` says
/// whether there was one. A FIFO nobody is stuck on is left alone, however long the test takes.
/// `Watching()` says whether `patience` has passed and the watchdog has looked at least once.
class GuardedFifo {
 public:
  enum class Guard { Reader, Writer };

  explicit GuardedFifo(std::filesystem::path path, std::chrono::milliseconds patience = std::chrono::seconds(10),
                       Guard guard = Guard::Reader)
      : path_(std::move(path)) {
    made_ = ::mkfifo(path_.c_str(), 0600) == 0;
    watchdog_ = std::thread([this, patience, guard] {
      std::unique_lock lock(mutex_);
      if (stopped_.wait_for(lock, patience, [this] { return stop_; })) return;
      if (guard == Guard::Writer) {
        // A non-blocking open for reading succeeds whether or not a writer waits, so it tells
        // nothing: the watchdog opens the FIFO only once a writer is seen asleep on it.
        int fd = -1;
        char buffer[4096];
        while (!stop_) {
          if (fd < 0 && WriterAsleep()) {
            rescued_ = true;  // before the writer is let go, so that its test sees it once through
            fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // ends a wait in open()
          }
          // Draining it ends a wait in write().
          for (int i = 0; fd >= 0 && i < 64 && ::read(fd, buffer, sizeof buffer) > 0; ++i) {
          }
          watching_ = true;
          stopped_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stop_; });
        }
        if (fd >= 0) ::close(fd);
        return;
      }
      while (!stop_) {
        int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);  // succeeds only with a reader
        if (fd >= 0) {
          rescued_ = true;
          ::close(fd);
        }
        watching_ = true;
        stopped_.wait_for(lock, std::chrono::milliseconds(20), [this] { return stop_; });
      }
    });
  }
  ~GuardedFifo() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    stopped_.notify_all();
    watchdog_.join();
  }
  GuardedFifo(const GuardedFifo&) = delete;
  GuardedFifo& operator=(const GuardedFifo&) = delete;

  bool Made() const { return made_; }
  bool Rescued() const { return rescued_; }
  bool Watching() const { return watching_; }

 private:
  // Whether a thread of this process is asleep in open() of the FIFO for writing or in write() to
  // it. The kernel tells what a sleeping thread is in ("running" for one that is not asleep), and
  // the name it opens is read from the process's own memory.
  bool WriterAsleep() const {
    struct stat fifo {};
    if (::stat(path_.c_str(), &fifo) != 0) return false;
    auto isFifo = [&fifo](int status, const struct stat& st) {
      return status == 0 && st.st_dev == fifo.st_dev && st.st_ino == fifo.st_ino;
    };
    const int memory = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
    bool asleep = false;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
      std::string line;
      std::getline(std::ifstream(task.path() / "syscall"), line);
      long call = -1;
      unsigned long long arg[6] = {};
      if (std::sscanf(line.c_str(), "%ld %llx %llx %llx %llx %llx %llx", &call, &arg[0], &arg[1], &arg[2],
                      &arg[3], &arg[4], &arg[5]) != 7)
        continue;
      struct stat st {};
      if (call == SYS_write || call == SYS_writev || call == SYS_pwrite64 || call == SYS_pwritev) {
        asleep = asleep || isFifo(::fstat(int(arg[0]), &st), st);
        continue;
      }
      int dir = AT_FDCWD;
      unsigned long long name = 0, flags = O_WRONLY;
      if (call == SYS_openat) {
        dir = int(arg[0]);
        name = arg[1];
        flags = arg[2];
      }
#ifdef SYS_open
      if (call == SYS_open) {
        name = arg[0];
        flags = arg[1];
      }
#endif
#ifdef SYS_creat
      if (call == SYS_creat) name = arg[0];
#endif
      if (name == 0 || (flags & O_ACCMODE) != O_WRONLY || memory < 0) continue;
      char opened[PATH_MAX] = {};
      if (::pread(memory, opened, sizeof opened - 1, off_t(name)) <= 0) continue;
      asleep = asleep || isFifo(::fstatat(dir, opened, &st, 0), st);
    }
    if (memory >= 0) ::close(memory);
    return asleep;
  }

  std::filesystem::path path_;
  bool made_ = false;
  std::atomic<bool> rescued_{false};
  std::atomic<bool> watching_{false};
  std::mutex mutex_;
  std::condition_variable stopped_;
  bool stop_ = false;
  std::thread watchdog_;
};

}  // namespace TestSupport
