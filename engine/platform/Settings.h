#pragma once
// Settings files: one JSON object of named fields, read against the list of fields a game gives
// (its schema). A broken file never stops the game: every problem is logged as an error that names
// the file and the field, and the game goes on with the values it had for what was wrong.
//
//   std::vector<SettingsField<MySettings>> fields = {
//       SettingsFields::Text<MySettings>("server.baseUrl", [](MySettings& s) -> auto& { return s.url; }),
//       SettingsFields::Flag<MySettings>("debugMenu", [](MySettings& s) -> auto& { return s.debug; })};
//   SettingsFile::Load(path, fields, SettingsFile::Kind::Override, settings);

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/Json.h"

namespace Engine {

/// One field of a settings schema.
template <class T>
struct SettingsField {
  std::string path;  ///< dotted: "ads.headless.delaySeconds"; every prefix is a section (an object)
  /// Reads the value into the settings; returns an empty text, or what is wrong with the value
  /// ("must be a text"), which the loader reports with the file and the field.
  std::function<std::string(const Json::Value&, T&)> apply;
};

/// A check of a text field's value: an empty text, or what is wrong with it.
using SettingsCheck = std::string (*)(const std::string&);

/// The usual kinds of field. `access` gives the member the value goes to.
namespace SettingsFields {

template <class T, class Access>
SettingsField<T> Text(std::string path, Access access, SettingsCheck check = nullptr) {
  return {std::move(path), [access, check](const Json::Value& v, T& s) -> std::string {
            if (!v.is_string()) return "must be a text";
            const auto& text = v.get_ref<const std::string&>();
            if (check)
              if (auto problem = check(text); !problem.empty()) return problem;
            access(s) = text;
            return {};
          }};
}

template <class T, class Access>
SettingsField<T> Flag(std::string path, Access access) {
  return {std::move(path), [access](const Json::Value& v, T& s) -> std::string {
            if (!v.is_boolean()) return "must be true or false";
            access(s) = v.template get<bool>();
            return {};
          }};
}

/// A float number of seconds from 0 to `most`.
template <class T, class Access>
SettingsField<T> Seconds(std::string path, Access access, double most) {
  return {std::move(path), [access, most](const Json::Value& v, T& s) -> std::string {
            double seconds = v.is_number() ? v.template get<double>() : -1;
            if (!(seconds >= 0 && seconds <= most))  // also false for NaN
              return "must be a number of seconds from 0 to " + std::to_string(static_cast<long long>(most));
            access(s) = static_cast<float>(seconds);
            return {};
          }};
}

}  // namespace SettingsFields

class SettingsFile {
 public:
  /// An override file may give any subset of the fields; a complete one (the shipped file) must
  /// give every field, and a missing one is an error (it keeps the value it had).
  enum class Kind { Override, Complete };

  /// Reads `file` into `settings`. A missing, unreadable or malformed file changes nothing; a field
  /// of the wrong type or value is reported and skipped while the other fields apply; a section
  /// that is not an object is an error; unknown fields are warned about. False on any error.
  template <class T>
  static bool Load(const std::filesystem::path& file, const std::vector<SettingsField<T>>& fields, Kind kind,
                   T& settings) {
    std::vector<std::string_view> paths;
    paths.reserve(fields.size());
    for (const auto& field : fields) paths.push_back(field.path);
    T next = settings;
    bool ok = Read(file, paths, kind, [&](size_t index, const Json::Value& value) {
      return fields[index].apply(value, next);
    });
    settings = std::move(next);
    return ok;
  }

  /// The untyped reader behind Load: calls `apply` with the index of each field the file gives.
  static bool Read(const std::filesystem::path& file, const std::vector<std::string_view>& paths, Kind kind,
                   const std::function<std::string(size_t, const Json::Value&)>& apply);
};

}  // namespace Engine
