#pragma once
// The engine's log event: every message the engine or the game raises goes to the subscribers.

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

/// Kinds of log message, as the game's log writer filters them.
enum class LogType { Log, Warning, Assert, Error, Exception };

/// Name of a log type ("Log", "Warning", "Assert", "Error", "Exception").
const char* LogTypeName(LogType type);

/// One message: its text, a stack trace (may be empty) and its type.
struct LogEntry {
  std::string message;
  std::string stackTrace;
  LogType type = LogType::Log;
};

using LogHandler = std::function<void(const LogEntry&)>;

/// The log event. Subscribers are called in subscription order on the main thread; a subscriber
/// may unsubscribe itself (or others) while being called. A message raised on another thread (an
/// engine worker) waits until the main thread delivers it: at its next message, or at
/// DeliverQueued.
class Debug {
 public:
  /// Adds a handler; the returned id removes it again.
  static int Subscribe(LogHandler handler);
  static void Unsubscribe(int id);

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogAssert(std::string_view message);
  static void LogError(std::string_view message);
  static void LogException(std::string_view message, std::string_view stackTrace = {});
  static void Raise(LogType type, std::string_view message, std::string_view stackTrace = {});

  /// When true (the default outside tests), messages are echoed to standard error.
  static void SetEcho(bool echo);
  /// On the main thread: hands the messages raised on other threads to the subscribers.
  static void DeliverQueued();
};

}  // namespace Engine
