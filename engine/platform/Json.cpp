/*
 * Turns text into JSON values, handing parser errors back as a message, and supplies the strict
 * number and name matching that the header's templates build on. Parse scans the raw text for
 * nesting first, and only text that passes reaches the nlohmann parser. The number helpers serve
 * values that arrive as strings. Nothing here keeps state between calls.
 */
#include "engine/platform/Json.h"

#include <exception>

#include "engine/core/Log.h"

namespace Engine {

size_t Json::TooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // The character after a backslash is skipped, so \" does not end the string and brackets
      // inside strings are never counted.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      // With kMaxDepth at 64, the 64th open bracket passes and the 65th returns its index.
      if (++depth > kMaxDepth) return i;
    } else if ((c == '}' || c == ']') && depth > 0) {
      --depth;
    }
  }
  return std::string_view::npos;
}

std::optional<Json::Value> Json::Parse(std::string_view text, std::string* error) {
  // Counted before parsing: the parser itself copes, but copies, comparisons and dumps of the
  // value recurse once per level.
  if (size_t at = TooDeep(text); at != std::string_view::npos) {
    if (error) *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels at byte " + std::to_string(at);
    return std::nullopt;
  }
  try {
    return Value::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
}

bool Json::ParseInteger(std::string_view text, long long& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Requiring the end of the text refuses "12abc", yet `out` already holds 12 by then, so callers
  // must test the result before using it.
  return ec == std::errc() && end == text.data() + text.size();
}

bool Json::ParseUnsigned(std::string_view text, unsigned long long& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '-') return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool Json::ParseDouble(std::string_view text, double& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars accepts "inf" and "nan", which isfinite turns away here.
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

bool Json::EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Folds only A to Z, independent of locale; bytes of multi-byte UTF-8 characters must match
    // exactly.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

void Json::WarnUnusable(std::string_view name, std::string_view typeName) {
  std::string message = "JSON member '";
  message.append(name).append("' holds a ").append(typeName).append(" of the wrong kind; keeping the default");
  Debug::LogWarning(message);
}

}  // namespace Engine
