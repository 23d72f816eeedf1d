/*
 * Turns the exception in flight into a type name and a message, then writes both to the engine
 * log.
 */
#include "foundation/easy/ErrorReport.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Log.h"

namespace Easy {

ErrorReport ErrorReport::OfCurrent() {
  ErrorReport report;
  if (const std::type_info* type = abi::__cxa_current_exception_type()) {
    int status = 0;
    // The demangled name is allocated with malloc, hence std::free; if demangling fails, the raw
    // name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                std::free);
    report.typeName = status == 0 && name ? name.get() : type->name();
  } else {
    report.typeName = "unknown";
  }
  try {
    // Rethrown only to reach what(); a thrown int has no message, so it stays empty and the type
    // is "int".
    throw;
  } catch (const std::exception& error) {
    report.message = error.what();
  } catch (...) {
  }
  return report;
}

void ErrorReport::Log(const std::string& where) const {
  Engine::Debug::LogError(typeName + ":" + message);
  // C++ exceptions carry no stack trace: the second line says where the error was caught.
  Engine::Debug::LogError("  at " + where);
}

}  // namespace Easy
