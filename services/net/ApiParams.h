#pragma once
// The ordered form fields of a request to the game server (the header set of an upload).

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/Json.h"

namespace Morvanta::APIs {

/// Field name -> value, in the order the names were first set. Setting a name again replaces its
/// value in place, so a form keeps the order in which the endpoint wrote it.
class ApiParams {
 public:
  /// What a field holds. Builder turns each into the text the server expects: integers and
  /// enumerations in decimal, flags as 1 or 0, floats in their shortest form, a JSON value as
  /// Builder::ToJson text.
  using Value = std::variant<std::string, std::int32_t, std::int64_t, float, double, bool, Engine::Json::Value>;
  using Entry = std::pair<std::string, Value>;

  /// Sets a field. Accepts texts, integers, enumerations (sent as their number), bool, float,
  /// double and JSON values; returns *this so a form reads as one chain.
  template <class T>
  ApiParams& Set(std::string_view name, const T& value);

  /// The value of a field, or null when the form lacks it.
  const Value* Get(std::string_view name) const;
  const std::vector<Entry>& entries() const { return entries_; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

 private:
  ApiParams& Put(std::string_view name, Value value);

  std::vector<Entry> entries_;
};

template <class T>
ApiParams& ApiParams::Set(std::string_view name, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return Put(name, value);
  } else if constexpr (std::is_enum_v<T>) {
    return Set(name, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T>) {
    // 32-bit where it fits, so the value reads back as the type the server speaks.
    if constexpr (std::is_signed_v<T> && sizeof(T) <= 4) return Put(name, static_cast<std::int32_t>(value));
    else if constexpr (std::is_unsigned_v<T> && sizeof(T) < 4) return Put(name, static_cast<std::int32_t>(value));
    else {
      static_assert(std::is_signed_v<T> || sizeof(T) < 8, "64-bit unsigned values are not part of the protocol");
      return Put(name, static_cast<std::int64_t>(value));
    }
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    return Put(name, value);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return Put(name, std::string(std::string_view(value)));
  } else if constexpr (std::is_same_v<T, Engine::Json::Value>) {
    return Put(name, value);
  } else {
    static_assert(sizeof(T) == 0, "ApiParams holds texts, numbers, enumerations, flags and JSON values");
  }
}

}  // namespace Morvanta::APIs
