#include "engine/platform/FileWriter.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

struct Job {
  std::filesystem::path path;
  std::string bytes;
  FileWriteOptions options;
  std::vector<FileWriter::Done> done;  // its own and those of the writes it replaced
};

struct Outcome {
  std::vector<FileWriter::Done> done;
  bool written = false;
};

// The queue and its worker, shared with the worker thread under `lock`. Never freed: the worker
// may still be waiting when statics are torn down at exit.
struct Writer final : EngineSystem {
  std::mutex lock;
  std::condition_variable wake, settled;
  std::deque<Job> queue;
  std::vector<Outcome> finished;  // to be told on the main thread
  bool busy = false;
  bool held = false;
  bool started = false;
  unsigned umaskBits = 022;

  void OnPoll(float) override { Deliver(); }

  // On the main thread: the log lines of the writes, then their outcomes.
  void Deliver() {
    Debug::DeliverQueued();
    std::vector<Outcome> outcomes;
    {
      std::lock_guard guard(lock);
      if (finished.empty()) return;
      outcomes.swap(finished);
    }
    for (Outcome& o : outcomes)
      for (auto& done : o.done)
        if (done) done(o.written);
  }
  void OnReset() override { FileWriter::Flush(); }

  void Run() {
    for (;;) {
      Job job;
      {
        std::unique_lock guard(lock);
        wake.wait(guard, [this] { return !queue.empty() && !held; });
        job = std::move(queue.front());
        queue.pop_front();
        busy = true;
      }
      if (!job.options.mode) {
        // Kept from the file it replaces, else the usual mode; the process umask was read once
        // on the main thread, since reading it means setting it.
        struct stat st {};
        job.options.mode = ::stat(job.path.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666u & ~umaskBits);
      }
      bool written = Files::WriteBytes(job.path, job.bytes, job.options);
      {
        std::lock_guard guard(lock);
        busy = false;
        if (!job.done.empty()) finished.push_back({std::move(job.done), written});
      }
      settled.notify_all();
    }
  }
};

Writer& Get() {
  static Writer* writer = [] {
    auto* w = new Writer();
    mode_t mask = ::umask(0);
    ::umask(mask);
    w->umaskBits = unsigned(mask);
    Application::AddSystem(w);
    return w;
  }();
  return *writer;
}

}  // namespace

void FileWriter::Write(const std::filesystem::path& path, std::string bytes, const FileWriteOptions& options,
                       Done done) {
  Writer& w = Get();
  {
    std::lock_guard guard(w.lock);
    if (!w.started) {
      w.started = true;
      std::thread([&w] { w.Run(); }).detach();
    }
    bool replaced = false;
    for (Job& job : w.queue)
      if (job.path == path) {
        job.bytes = std::move(bytes);
        job.options = options;
        if (done) job.done.push_back(std::move(done));
        replaced = true;
        break;
      }
    if (!replaced) {
      w.queue.push_back({path, std::move(bytes), options, {}});
      if (done) w.queue.back().done.push_back(std::move(done));
    }
  }
  w.wake.notify_one();
}

void FileWriter::Flush() {
  Writer& w = Get();
  {
    std::unique_lock guard(w.lock);
    w.held = false;
    w.wake.notify_one();
    w.settled.wait(guard, [&w] { return w.queue.empty() && !w.busy; });
  }
  w.Deliver();
}

bool FileWriter::Idle() {
  Writer& w = Get();
  std::lock_guard guard(w.lock);
  return w.queue.empty() && !w.busy;
}

void FileWriter::Hold(bool held) {
  Writer& w = Get();
  {
    std::lock_guard guard(w.lock);
    w.held = held;
  }
  if (!held) w.wake.notify_one();
}

}  // namespace Engine
