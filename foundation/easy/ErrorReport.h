#pragma once
// Errors caught by the toolkit's runners, logged as two error lines: the error's type name, ":"
// and its message, then where it was caught.

#include <exception>
#include <string>

namespace Easy {

struct ErrorReport {
  std::string typeName;
  std::string message;

  /// Describes the exception being handled; call it inside a catch block.
  static ErrorReport OfCurrent();
  /// The two error lines; `where` names the runner and its object.
  void Log(const std::string& where) const;
};

}  // namespace Easy
