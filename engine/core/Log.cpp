/*
 * Sends log messages to standard error and to subscribers. Raise echoes on the calling thread at
 * once, then either dispatches, on the main thread, or queues the entry under a lock for
 * DeliverQueued. The subscriber list and depth have no lock, so they belong to the main thread.
 * While a dispatch runs, removed subscribers stay in the list as empty handlers, which keeps the
 * walk's indexes valid.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/LogText.h"

namespace Engine {
namespace {

struct Subscriber {
  int id;
  LogHandler handler;
};

struct LogState {
  std::vector<Subscriber> subscribers;
  int nextId = 1;
  // Atomic because Raise reads it on every thread.
  std::atomic<bool> echo = true;
  int depth = 0;  // a handler that logs must not recurse for ever
  // The thread that first logged is the main thread; messages of the others wait here.
  std::thread::id mainThread = std::this_thread::get_id();
  std::mutex queuedLock;
  std::vector<LogEntry> queued;
  std::atomic<bool> hasQueued = false;
};

void Dispatch(LogState& s, const LogEntry& entry) {
  // Handlers may nest five deep; a message raised deeper than that is not dispatched.
  if (s.depth > 4) return;
  ++s.depth;
  // Index loop: handlers may subscribe while we walk.
  for (size_t i = 0; i < s.subscribers.size(); ++i) {
    // A copy, because the handler may unsubscribe itself or grow the vector while it runs, and
    // either would destroy the function being called.
    auto handler = s.subscribers[i].handler;
    if (handler) handler(entry);
  }
  --s.depth;
  // Only the outermost dispatch erases, since an inner one would shift entries under the outer
  // walk.
  if (s.depth == 0) std::erase_if(s.subscribers, [](const Subscriber& sub) { return !sub.handler; });
}

LogState& State() {
  // Built on the first call, and the thread making that call becomes mainThread.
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

void AppendLogText(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  // Reads 0 past the end, so a sequence cut short at the end of the text matches no escape.
  auto at = [&text](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
  auto unicode = [&out](unsigned code) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 15];
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned c = at(i);
    if (c == '\r' || c == '\n') {
      // Skips the second half of "\r\n", so the pair gives one break.
      if (c == '\r' && at(i + 1) == '\n') ++i;
      out += "\n\t";
    } else if ((c < 0x20 && c != '\t') || c == 0x7F) {
      // Byte 0x1B comes out as \x1B.
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else if (c == 0xC2 && at(i + 1) >= 0x80 && at(i + 1) <= 0x9F) {  // C1: U+0080 to U+009F
      unicode(at(++i));
    } else if (c == 0xD8 && at(i + 1) == 0x9C) {  // U+061C, the Arabic letter mark
      unicode(0x061C);
      ++i;
    } else if (c == 0xE2 && (at(i + 1) == 0x80 || at(i + 1) == 0x81) && at(i + 2) >= 0x80 && at(i + 2) <= 0xBF) {
      // U+2000 to U+207F: the separators and the bidirectional controls among them.
      const unsigned code = 0x2000 | ((at(i + 1) & 0x3F) << 6) | (at(i + 2) & 0x3F);
      // E2 80 AE gives 0x2000 | 0 | 0x2E = 0x202E, which is escaped. A second byte of 0x81 adds
      // 0x40.
      const bool hidden = code == 0x200E || code == 0x200F || code == 0x2028 || code == 0x2029 ||
                          (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
      if (hidden) {
        unicode(code);
        i += 2;
      } else {
        // Only the lead byte is written; the next two passes copy the rest.
        out += static_cast<char>(c);
      }
    } else {
      out += static_cast<char>(c);
    }
  }
}

void Debug::SetEcho(bool echo) { State().echo = echo; }

void Debug::Raise(LogType type, std::string_view message, std::string_view stackTrace) {
  auto& s = State();
  if (s.echo) {
    std::string shown;
    AppendLogText(shown, message);
    std::fprintf(stderr, "[%s] %.*s\n", LogTypeName(type), int(shown.size()), shown.data());
  }
  if (std::this_thread::get_id() != s.mainThread) {
    std::lock_guard lock(s.queuedLock);
    s.queued.push_back({std::string(message), std::string(stackTrace), type});
    s.hasQueued = true;
    return;
  }
  // Older messages from other threads go out before this one.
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
    // Swapped out so that handlers run without the lock; one that logs from another thread would
    // otherwise block.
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
