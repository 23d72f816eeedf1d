/*
 * Keeps form fields in a flat list searched linearly, so each name occurs once; appending a field
 * may invalidate pointers that Get handed out.
 */
#include "services/net/ApiParams.h"

namespace Morvanta::APIs {

ApiParams& ApiParams::Put(std::string_view name, Value value) {
  for (auto& [n, v] : entries_) {
    if (n == name) {
      v = std::move(value);
      return *this;
    }
  }
  entries_.emplace_back(std::string(name), std::move(value));
  return *this;
}

const ApiParams::Value* ApiParams::Get(std::string_view name) const {
  for (const auto& [n, v] : entries_)
    if (n == name) return &v;
  return nullptr;
}

}  // namespace Morvanta::APIs
