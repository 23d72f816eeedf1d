/*
 * Turns typed form fields into text for the wire and the verbose log. Text is the common step:
 * KeyValues calls it per field, Form url-encodes those pairs, and ToString prints them with
 * credentials masked. JSON values go through the recursive JsonText from both Text and ToJson, so
 * they read the same either way.
 */
#include "services/net/Builder.h"

#include <array>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace Morvanta::APIs {
namespace {

using Json = Engine::Json::Value;

// Works in the value's own type: 0.1f widened to double first would print as 0.10000000149011612.
template <class F>
std::string Shortest(F value) {
  // Handled first because to_chars would spell these "nan" and "inf".
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  std::array<char, 64> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  if (ec != std::errc()) return "0";
  return std::string(buffer.data(), end);
}

std::string Quoted(const std::string& text) { return Engine::Json::Dump(Json(text)); }

// Recurses through objects and arrays and quotes every scalar but null: {"a":[1,true]} becomes
// {"a":["1","1"]}.
std::string JsonText(const Json& value) {
  if (value.is_object()) {
    std::string out = "{";
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (!first) out += ',';
      first = false;
      out += Quoted(it.key());
      out += ':';
      out += JsonText(it.value());
    }
    return out + "}";
  }
  if (value.is_array()) {
    std::string out = "[";
    for (size_t i = 0; i < value.size(); ++i) {
      if (i) out += ',';
      out += JsonText(value[i]);
    }
    return out + "]";
  }
  if (value.is_string()) return Quoted(value.get<std::string>());
  if (value.is_boolean()) return Quoted(value.get<bool>() ? "1" : "0");
  // Tested before the signed case, which also accepts unsigned numbers; above 9223372036854775807
  // they would turn negative there.
  if (value.is_number_unsigned()) return Quoted(std::to_string(value.get<std::uint64_t>()));
  if (value.is_number_integer()) return Quoted(std::to_string(value.get<std::int64_t>()));
  if (value.is_number_float()) return Quoted(Shortest(value.get<double>()));
  return Engine::Json::Dump(value);  // null
}

}  // namespace

std::string Builder::Text(const ApiParams::Value& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>) return v;
        else if constexpr (std::is_same_v<T, bool>) return v ? "1" : "0";
        else if constexpr (std::is_integral_v<T>) return std::to_string(v);
        else if constexpr (std::is_floating_point_v<T>) return Shortest(v);
        else return JsonText(v);
      },
      value);
}

Engine::HttpFields Builder::KeyValues(const ApiParams& params) {
  Engine::HttpFields out;
  out.reserve(params.size());
  for (const auto& [name, value] : params.entries()) out.emplace_back(name, Text(value));
  return out;
}

std::string Builder::Form(const ApiParams& params) { return Engine::Http::FormEncode(KeyValues(params)); }

std::string Builder::ToJson(const ApiParams::Value& value) {
  if (const Json* json = std::get_if<Json>(&value)) return JsonText(*json);
  // Non-JSON values are quoted after conversion, so the flag true gives "1" with its quotes.
  return Quoted(Text(value));
}

std::string Builder::ToString(const ApiParams& params) {
  std::string out;
  for (const auto& [name, value] : params.entries()) {
    if (!out.empty()) out += '\n';
    out += '[' + name + "]:" + (IsSecretField(name) ? std::string("(hidden)") : Text(value));
  }
  return out;
}

// Matches exact, case-sensitive names; a new credential field must be added here or ToString logs
// its value.
bool Builder::IsSecretField(std::string_view name) {
  return name == "Token" || name == "Secret" || name == "Access" || name == "UID";
}

}  // namespace Morvanta::APIs
