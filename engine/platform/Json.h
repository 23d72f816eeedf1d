#pragma once
// JSON over nlohmann-json for the server's replies, the save files and the settings. Nothing here
// throws into the game: bad text is an empty optional, a member of the wrong type keeps its default.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

class Json {
 public:
  /// The engine's JSON value. Objects keep their members in document (or insertion) order, so a
  /// record written member by member comes out in the order it was written ("uid" before "access").
  using Value = nlohmann::ordered_json;

  /// How deeply objects and arrays may nest in text that Parse accepts. Nothing the game reads
  /// comes near it; a value nested far deeper would exhaust the stack of whatever walks it.
  static constexpr int kMaxDepth = 64;

  /// Parses `text` (a leading UTF-8 byte-order mark is allowed). Invalid text, and text that
  /// nests deeper than kMaxDepth, gives an empty optional and, when `error` is given, a short
  /// description of where parsing stopped. Never logs.
  static std::optional<Value> Parse(std::string_view text, std::string* error = nullptr);

  /// Compact text (no spaces, no line breaks) of any nlohmann value; `indent` >= 0 pretty-prints.
  /// Invalid UTF-8 inside strings is replaced rather than thrown.
  template <class J>
  static std::string Dump(const J& value, int indent = -1);

  /// The member `name` of `object`, or null when `object` is not an object or lacks it. An exact
  /// match wins; otherwise the first member whose name matches ignoring ASCII case.
  template <class J>
  static const J* Find(const J& object, std::string_view name);

  /// Converts one value to T, tolerating the mismatches servers produce: numbers given as strings
  /// ("1700000000"), whole floats for integers (3.0), 0/1 for flags, numbers read as text.
  /// T: bool, any integer type, float, double, std::string, a nlohmann value, std::vector of these.
  /// Out-of-range numbers and null give an empty optional.
  template <class T, class J>
  static std::optional<T> As(const J& value);

  /// The member `name` converted to T, or `fallback` when absent, null or not convertible.
  template <class T, class J>
  static T Get(const J& object, std::string_view name, T fallback);

  /// Reads the member `name` into `field` when it is present and convertible; otherwise leaves the
  /// field at its default. A present member of an unusable type logs a warning naming it.
  /// Returns whether the field was set.
  template <class T, class J>
  static bool Read(const J& object, std::string_view name, T& field);

 private:
  /// Where `text` first opens an object or array deeper than kMaxDepth, or npos.
  static size_t TooDeep(std::string_view text);
  static bool ParseInteger(std::string_view text, long long& out);
  static bool ParseUnsigned(std::string_view text, unsigned long long& out);
  static bool ParseDouble(std::string_view text, double& out);
  static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
  static void WarnUnusable(std::string_view name, std::string_view typeName);

  template <class T>
  struct IsVector : std::false_type {};
  template <class U, class A>
  struct IsVector<std::vector<U, A>> : std::true_type {};

  template <class T, class J>
  static std::optional<T> AsInteger(const J& value);
};

// ---- templates -------------------------------------------------------------------------------

template <class J>
std::string Json::Dump(const J& value, int indent) {
  return value.dump(indent, ' ', false, nlohmann::detail::error_handler_t::replace);
}

template <class J>
const J* Json::Find(const J& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  auto exact = object.find(std::string(name));
  if (exact != object.end()) return &*exact;
  // The server and older save files are not always consistent about capitals.
  for (auto it = object.begin(); it != object.end(); ++it)
    if (EqualsIgnoreCase(it.key(), name)) return &*it;
  return nullptr;
}

template <class T, class J>
std::optional<T> Json::AsInteger(const J& value) {
  using Limits = std::numeric_limits<T>;
  if (value.is_number_unsigned()) {
    auto v = value.template get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(Limits::max())) return std::nullopt;
    return static_cast<T>(v);
  }
  if (value.is_number_integer()) {
    auto v = value.template get<std::int64_t>();
    if constexpr (std::is_unsigned_v<T>) {
      if (v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Limits::max())) return std::nullopt;
    } else {
      if (v < static_cast<std::int64_t>(Limits::min()) || v > static_cast<std::int64_t>(Limits::max()))
        return std::nullopt;
    }
    return static_cast<T>(v);
  }
  if (value.is_number_float()) {
    double d = value.template get<double>();
    // Only whole numbers: 2.5 souls is a server bug, not something to round silently.
    if (!std::isfinite(d) || std::trunc(d) != d) return std::nullopt;
    if (d < static_cast<double>(Limits::min()) || d >= static_cast<double>(Limits::max()) + 1.0) return std::nullopt;
    return static_cast<T>(d);
  }
  if (value.is_string()) {
    const auto& s = value.template get_ref<const std::string&>();
    if constexpr (std::is_unsigned_v<T>) {
      unsigned long long v = 0;
      if (!ParseUnsigned(s, v) || v > static_cast<unsigned long long>(Limits::max())) return std::nullopt;
      return static_cast<T>(v);
    } else {
      long long v = 0;
      if (!ParseInteger(s, v) || v < static_cast<long long>(Limits::min()) || v > static_cast<long long>(Limits::max()))
        return std::nullopt;
      return static_cast<T>(v);
    }
  }
  return std::nullopt;
}

template <class T, class J>
std::optional<T> Json::As(const J& value) {
  if constexpr (std::is_same_v<T, nlohmann::json> || std::is_same_v<T, nlohmann::ordered_json>) {
    return T(value);
  } else if (value.is_null()) {
    return std::nullopt;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (value.is_boolean()) return value.template get<bool>();
    if (value.is_number_integer() || value.is_number_unsigned()) {
      auto v = value.template get<std::int64_t>();
      if (v == 0 || v == 1) return v == 1;
      return std::nullopt;
    }
    if (value.is_string()) {
      const auto& s = value.template get_ref<const std::string&>();
      if (EqualsIgnoreCase(s, "true")) return true;
      if (EqualsIgnoreCase(s, "false")) return false;
    }
    return std::nullopt;
  } else if constexpr (std::is_integral_v<T>) {
    return AsInteger<T>(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (value.is_number()) return static_cast<T>(value.template get<double>());
    if (value.is_string()) {
      double d = 0;
      if (ParseDouble(value.template get_ref<const std::string&>(), d)) return static_cast<T>(d);
    }
    return std::nullopt;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (value.is_string()) return value.template get<std::string>();
    if (value.is_number() || value.is_boolean()) return value.dump();
    return std::nullopt;
  } else if constexpr (IsVector<T>::value) {
    if (!value.is_array()) return std::nullopt;
    T out;
    out.reserve(value.size());
    for (const auto& item : value) {
      auto converted = As<typename T::value_type>(item);
      if (!converted) return std::nullopt;
      out.push_back(std::move(*converted));
    }
    return out;
  } else {
    static_assert(sizeof(T) == 0, "Json::As supports bool, integers, floats, strings, JSON values and vectors");
  }
}

template <class T, class J>
T Json::Get(const J& object, std::string_view name, T fallback) {
  const J* member = Find(object, name);
  if (!member) return fallback;
  auto converted = As<T>(*member);
  return converted ? std::move(*converted) : std::move(fallback);
}

template <class T, class J>
bool Json::Read(const J& object, std::string_view name, T& field) {
  const J* member = Find(object, name);
  if (!member || member->is_null()) return false;
  auto converted = As<T>(*member);
  if (!converted) {
    WarnUnusable(name, member->type_name());
    return false;
  }
  field = std::move(*converted);
  return true;
}

}  // namespace Engine
