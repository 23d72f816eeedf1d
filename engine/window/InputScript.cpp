/*
 * Turns a text of timed taps and button presses into commands and plays them back against the
 * running game. Load fetches the file's text for Parse, which gives up at the first bad line.
 * Advance then walks the commands with an index that only moves forward, so it relies on the time
 * order Parse enforces. Taps go through the input queue as a press and a later release, while
 * button commands find the object and invoke its click event directly.
 */
#include "engine/window/InputScript.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace Engine {
namespace {

std::string Trim(std::string_view s) {
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string_view::npos ? std::string() : std::string(s.substr(a, b - a + 1));
}

// Accepts the word only if strtod consumes all of it: "540px" stops at the "p" and fails. "inf",
// "nan" and overflowing values such as "1e999" parse but fail the finite test.
bool Number(const std::string& word, double& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view fileName, std::string& error) {
  InputScript script;
  std::istringstream in{std::string(text)};
  std::string raw;
  int lineNo = 0;
  double last = 0;
  auto fail = [&](const std::string& what) {
    error = std::string(fileName) + ":" + std::to_string(lineNo) + ": " + what;
    return std::nullopt;
  };
  while (std::getline(in, raw)) {
    // Counted before blank lines and comments are skipped, so messages give the line number in the
    // file.
    ++lineNo;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string timeWord, verb;
    words >> timeWord >> verb;
    InputCommand c;
    c.line = lineNo;
    if (!Number(timeWord, c.time) || c.time < 0)
      return fail("\"" + timeWord + "\" is not a time in seconds (a line is \"<seconds> tap <x> <y>\" or \"<seconds> button <name>\")");
    // Equal times pass and run in file order. Advance stops at the first command not yet due, so
    // an earlier time further down would run late.
    if (c.time < last) return fail("the time " + timeWord + " is before the line above's; keep the lines in time order");
    if (verb == "tap") {
      std::string xs, ys, extra;
      words >> xs >> ys >> extra;
      double x = 0, y = 0;
      if (!Number(xs, x) || !Number(ys, y) || !extra.empty())
        return fail("a tap needs two numbers, the screen position in pixels: \"" + timeWord + " tap 540 960\"");
      c.kind = InputCommand::Kind::Tap;
      c.point = {static_cast<float>(x), static_cast<float>(y)};
    } else if (verb == "button") {
      // Takes the whole rest of the line, so names may contain spaces: "2.0 button Start Game"
      // presses "Start Game".
      std::string rest;
      std::getline(words, rest);
      c.kind = InputCommand::Kind::Button;
      c.name = Trim(rest);
      if (c.name.empty()) return fail("a button press needs the button's object name: \"" + timeWord + " button Start\"");
    } else {
      return fail("unknown command \"" + verb + "\"; use \"tap\" or \"button\"");
    }
    last = c.time;
    script.commands_.push_back(std::move(c));
  }
  return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& path, std::string& error) {
  // A folder opens as a stream that reads nothing, which would run as an empty script.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = path.string() + ": cannot read the input script (it is a folder)";
    return std::nullopt;
  }
  std::ifstream f(path);
  if (!f) {
    error = path.string() + ": cannot read the input script";
    return std::nullopt;
  }
  std::stringstream s;
  s << f.rdbuf();
  return Parse(s.str(), path.string(), error);
}

void InputScript::Advance(double seconds) {
  // Last call's taps are released before new ones are queued; the other way round, a new tap would
  // be released in the call that pressed it.
  for (Vec2 p : releases_) Input::QueuePointerUp(p);
  releases_.clear();
  // A small allowance: a command due at 1.5 s runs in the frame that starts at 1.4999 s.
  while (next_ < commands_.size() && commands_[next_].time <= seconds + 1e-6) {
    // The index moves on before the command runs, so a button press that is skipped below is not
    // retried.
    const InputCommand& c = commands_[next_++];
    if (c.kind == InputCommand::Kind::Tap) {
      Input::QueuePointerDown(c.point);
      releases_.push_back(c.point);
      continue;
    }
    Button* found = nullptr;
    // With several active buttons of the same name, the first one found gets the press.
    for (Button* b : GameObject::FindObjectsOfType<Button>())
      if (b->name() == c.name && b->isActiveAndEnabled()) {
        found = b;
        break;
      }
    if (!found) {
      // A note for whoever wrote the script, not a fault of the game: a warning, which stays
      // out of the player's log.
      Debug::LogWarning("Input script line " + std::to_string(c.line) + ": no active button named \"" + c.name +
                      "\" at " + std::to_string(c.time) + " s; the press is skipped.");
      continue;
    }
    if (!found->IsInteractable()) {
      Debug::LogWarning("Input script line " + std::to_string(c.line) + ": the button \"" + c.name +
                        "\" is not interactable; the press does nothing.");
      continue;
    }
    found->onClick.Invoke();
  }
}

}  // namespace Engine
