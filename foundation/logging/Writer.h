#pragma once
// The log writer: appends time-stamped lines to one text file. The game keeps one for "Log.txt";
// which engine messages reach it, and the rotation of old logs, belong to the device files.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace Dunek::Tavro::Logging {

class Writer {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  /// A writer for `info`. Creates the file's folder (and missing parents) now; the file itself is
  /// made by the first Write.
  explicit Writer(std::filesystem::path info);
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  /// Appends "[HH:mm:ss] msg" (UTC, 24-hour clock) and a line break: opens the file for
  /// appending (creating it when missing), writes the line and closes the file again, so the
  /// file may be moved or read between two lines and a line never goes to a file moved aside. A
  /// link under the file's name is not followed, and anything else there that is not a regular
  /// file (a pipe, a device) takes no line, without waiting for it: the line is not written. The
  /// message is written as Engine::AppendLogText shows it: a line break inside it starts a
  /// continuation line that begins with a tab, so a stack trace spans several lines under one
  /// stamp and no message can pass for a line of its own, and control characters are written as
  /// escapes. Does nothing while `Enabled` is false.
  /// A failure (no space, no permission) is reported on standard error, never through the
  /// engine log that feeds this writer; the return value says whether the line was written.
  bool Write(std::string_view msg);

  /// When false, Write does nothing.
  bool Enabled = true;
  /// The file that receives the lines.
  std::filesystem::path Info;

  /// Test seam: where the time stamps come from (empty for the system clock).
  static void SetClock(Clock clock);

 private:
  bool reported = false;  // one complaint on standard error per writer is enough
  std::string line;       // reused for every line
};

}  // namespace Dunek::Tavro::Logging
