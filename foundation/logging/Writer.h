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
  /// Closes the file.
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  /// Appends "[HH:mm:ss] msg" (UTC, 24-hour clock) and a line break. The file is opened at the
  /// first line and stays open; each line is handed to the system as a whole before Write
  /// returns, so a reader of the file sees it at once. A line break inside the message starts a
  /// continuation line that begins with a tab, so a stack trace spans several lines under one
  /// stamp and no message can pass for a line of its own. Every other control character but the
  /// tab is written as an escape: "\x1B" for ESC (the controls below 0x20 and DEL), "\u009B" for
  /// the controls from U+0080 to U+009F; the rest of the text is written as it is. Does nothing
  /// while `Enabled` is false.
  /// A failure (no space, no permission) is reported on standard error, never through the
  /// engine log that feeds this writer, and the file is opened afresh at the next line; the
  /// return value says whether the line was written.
  bool Write(std::string_view msg);

  /// When false, Write does nothing.
  bool Enabled = true;
  /// The file that receives the lines. Changing it makes the next line open the new file.
  std::filesystem::path Info;

  /// Test seam: where the time stamps come from (empty for the system clock).
  static void SetClock(Clock clock);

 private:
  void Close();

  int fd_ = -1;                  // the open file, or -1
  std::filesystem::path opened;  // the path fd_ was opened on
  bool reported = false;         // one complaint on standard error per writer is enough
  std::string line;              // reused for every line
};

}  // namespace Dunek::Tavro::Logging
