#pragma once
// How a log message is shown, on standard error and in the game's log file.

#include <string>
#include <string_view>

namespace Engine {

/// Appends `text` as the log shows it, on standard error and in the game's log file, so that no
/// text from outside (a server's reply, a file name) can drive the terminal or the reader that
/// shows it. A line break ("\r\n", "\r" or "\n") is written as "\n\t", a continuation line that
/// no message can pass off as a line of its own. Escaped: the C0 controls but the tab, and DEL, as
/// "\xHH"; the C1 controls (U+0080 to U+009F), the line and paragraph separators U+2028 and
/// U+2029, and the bidirectional controls (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to
/// U+2069) as "\uHHHH". Everything else is written as it is.
void AppendLogText(std::string& out, std::string_view text);

}  // namespace Engine
