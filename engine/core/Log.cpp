#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Engine {
namespace {

struct Subscriber {
  int id;
  LogHandler handler;
};

struct LogState {
  std::vector<Subscriber> subscribers;
  int nextId = 1;
  std::atomic<bool> echo = true;
  int depth = 0;  // a handler that logs must not recurse for ever
  // The thread that first logged is the main thread; messages of the others wait here.
  std::thread::id mainThread = std::this_thread::get_id();
  std::mutex queuedLock;
  std::vector<LogEntry> queued;
  std::atomic<bool> hasQueued = false;
};

void Dispatch(LogState& s, const LogEntry& entry) {
  if (s.depth > 4) return;
  ++s.depth;
  // Index loop: handlers may subscribe while we walk.
  for (size_t i = 0; i < s.subscribers.size(); ++i) {
    auto handler = s.subscribers[i].handler;
    if (handler) handler(entry);
  }
  --s.depth;
  if (s.depth == 0) std::erase_if(s.subscribers, [](const Subscriber& sub) { return !sub.handler; });
}

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

const char* LogTypeName(LogType type) {
  switch (type) {
    case LogType::Log: return "Log";
    case LogType::Warning: return "Warning";
    case LogType::Assert: return "Assert";
    case LogType::Error: return "Error";
    case LogType::Exception: return "Exception";
  }
  return "Log";
}

int Debug::Subscribe(LogHandler handler) {
  auto& s = State();
  s.subscribers.push_back({s.nextId, std::move(handler)});
  return s.nextId++;
}

void Debug::Unsubscribe(int id) {
  auto& subs = State().subscribers;
  for (auto& sub : subs)
    if (sub.id == id) sub.handler = nullptr;  // removed lazily: we may be inside a dispatch
  if (State().depth == 0) std::erase_if(subs, [](const Subscriber& s) { return !s.handler; });
}

void Debug::SetEcho(bool echo) { State().echo = echo; }

void Debug::Raise(LogType type, std::string_view message, std::string_view stackTrace) {
  auto& s = State();
  if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type), int(message.size()), message.data());
  if (std::this_thread::get_id() != s.mainThread) {
    std::lock_guard lock(s.queuedLock);
    s.queued.push_back({std::string(message), std::string(stackTrace), type});
    s.hasQueued = true;
    return;
  }
  DeliverQueued();
  if (s.depth > 4) return;
  Dispatch(s, {std::string(message), std::string(stackTrace), type});
}

void Debug::DeliverQueued() {
  auto& s = State();
  if (!s.hasQueued.load() || std::this_thread::get_id() != s.mainThread) return;
  std::vector<LogEntry> entries;
  {
    std::lock_guard lock(s.queuedLock);
    entries.swap(s.queued);
    s.hasQueued = false;
  }
  for (const LogEntry& e : entries) Dispatch(s, e);
}

void Debug::Log(std::string_view m) { Raise(LogType::Log, m); }
void Debug::LogWarning(std::string_view m) { Raise(LogType::Warning, m); }
void Debug::LogAssert(std::string_view m) { Raise(LogType::Assert, m); }
void Debug::LogError(std::string_view m) { Raise(LogType::Error, m); }
void Debug::LogException(std::string_view m, std::string_view st) { Raise(LogType::Exception, m, st); }

}  // namespace Engine
