#pragma once
// Wall-clock dates for logs, file names and the server clock, and the device's local time zone.
// (Frame time lives with the engine core; this is calendar time.)

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class DateTime {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  /// The current wall-clock time.
  static TimePoint Now();
  /// Whole seconds since 1970-01-01 00:00:00 UTC, fraction dropped (rounded towards the past).
  static std::int64_t UnixSeconds(TimePoint time);
  /// UnixSeconds(Now()).
  static std::int64_t UtcNowUnixSeconds();
  /// The time point of a Unix second.
  static TimePoint FromUnixSeconds(std::int64_t seconds);

  /// Formats `time` in UTC by a pattern of the usual date letters: "yyyy" year, "MM" month,
  /// "dd" day, "HH" hour (00-23), "mm" minute, "ss" second, "fff" milliseconds; every other
  /// character is copied. Example: FormatUtc(t, "HH:mm:ss") == "22:13:20".
  static std::string FormatUtc(TimePoint time, std::string_view pattern);
  /// The same in the device's local time zone ("yyyyMMdd", "dd-MM-yyyy").
  static std::string FormatLocal(TimePoint time, std::string_view pattern);
  /// FormatUtc(Now(), pattern).
  static std::string UtcNow(std::string_view pattern);
};

class TimeZoneInfo {
 public:
  /// The local zone's name: its tz database id ("Europe/Berlin") from TZ or /etc/localtime, else
  /// the standard abbreviation, else "UTC".
  static std::string LocalName();
  /// The standard-time abbreviation of the local zone ("CET", "EST"; "UTC" when none).
  static std::string StandardName();
  /// The local zone's offset from UTC right now, in seconds (east positive; includes daylight saving).
  static int LocalOffsetSeconds();
  /// The same in whole minutes (every zone in use today is a whole number of minutes).
  static int LocalOffsetMinutes();
};

}  // namespace Engine
