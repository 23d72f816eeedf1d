#pragma once
// The base of every reply record, and the reader that fills a reply record from the server's
// JSON text.
//
// A reply record derives from ApiResponse and describes its own members in one of two ways:
//   - a member table: `template <class Self, class Field> static void Fields(Self& self, Field&& f)`
//     that calls f("Name", self.Name) once per member, in order; a member may itself be a record
//     with a table, or an optional one (present only when the reply holds an object there);
//   - or a base record of the session state that has its own FromJson(json, record).
// Members are matched by name (Engine::Json::Find: exact, then ignoring case); absent members and
// members of an unusable type keep their defaults.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/platform/Json.h"

namespace Morvanta::APIs {

struct ApiResponse {
  static constexpr const char* Accepted = "Accepted";

  std::string Result;  ///< the server's verdict
  std::string UTC;     ///< the server's current time as decimal Unix seconds

  /// True when `Result` is exactly "Accepted" (case-sensitive).
  bool IsAccepted() const { return Result == Accepted; }
};

namespace detail {

// Stands in for a field visitor when asking whether a record has a member table.
struct AnyField {
  template <class M>
  void operator()(const char*, M&) const {}
};

template <class T>
concept HasFieldTable = requires(T& record) { T::Fields(record, AnyField{}); };

template <class T>
concept HasFromJson = requires(const Engine::Json::Value& json, T& record) { FromJson(json, record); };

template <class T>
struct IsOptionalRecord : std::false_type {};
template <class T>
struct IsOptionalRecord<std::optional<T>> : std::bool_constant<HasFieldTable<T>> {};

template <class T>
void ReadMembers(const Engine::Json::Value& json, T& record);

// Reads one member of a record by name.
struct FieldReader {
  const Engine::Json::Value& json;

  template <class M>
  void operator()(const char* name, M& field) const {
    if constexpr (HasFieldTable<M>) {
      const Engine::Json::Value* member = Engine::Json::Find(json, name);
      if (member && member->is_object()) ReadMembers(*member, field);
    } else if constexpr (IsOptionalRecord<M>::value) {
      const Engine::Json::Value* member = Engine::Json::Find(json, name);
      if (!member || !member->is_object()) return;
      typename M::value_type nested{};
      ReadMembers(*member, nested);
      field = std::move(nested);
    } else {
      Engine::Json::Read(json, name, field);
    }
  }
};

template <class T>
void ReadMembers(const Engine::Json::Value& json, T& record) {
  if constexpr (std::is_base_of_v<ApiResponse, T>) {
    Engine::Json::Read(json, "Result", record.Result);
    Engine::Json::Read(json, "UTC", record.UTC);
  }
  if constexpr (HasFieldTable<T>) {
    T::Fields(record, FieldReader{json});
  } else if constexpr (HasFromJson<T>) {
    FromJson(json, record);
  }
}

}  // namespace detail

/// The reply record of `text`, or absent when the text is not a JSON object.
template <class T>
std::optional<T> ReadReply(std::string_view text) {
  auto json = Engine::Json::Parse(text);
  if (!json || !json->is_object()) return std::nullopt;
  T record{};
  detail::ReadMembers(*json, record);
  return record;
}

}  // namespace Morvanta::APIs
