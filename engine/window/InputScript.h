#pragma once
// A timed script of taps and button presses for unattended runs (the executable's --input).
//
//   # seconds since start, then what happens
//   1.5 tap 540 960        a tap at screen pixels (origin bottom left): press now, release next frame
//   2.0 button Start       a click on the live interface Button whose object is named "Start"
//
// Blank lines and lines starting with '#' are skipped. Times must not go backwards.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

struct InputCommand {
  enum class Kind { Tap, Button };
  double time = 0;
  Kind kind = Kind::Tap;
  Vec2 point;        ///< Tap
  std::string name;  ///< Button: the object's name (the rest of the line)
  int line = 0;
};

class InputScript {
 public:
  /// Reads a script. A malformed line gives nothing and `error` says "<file>:<line>: what".
  static std::optional<InputScript> Parse(std::string_view text, std::string_view fileName, std::string& error);
  static std::optional<InputScript> Load(const std::filesystem::path& path, std::string& error);

  /// Carries out every command due by `seconds`, and the releases of last frame's taps. Call once
  /// per frame before the frame's step.
  void Advance(double seconds);
  bool done() const { return next_ >= commands_.size() && releases_.empty(); }
  const std::vector<InputCommand>& commands() const { return commands_; }

 private:
  std::vector<InputCommand> commands_;
  size_t next_ = 0;
  std::vector<Vec2> releases_;
};

}  // namespace Engine
