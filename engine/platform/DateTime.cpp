/*
 * Turns system clock times into Unix seconds and formatted text, and finds the local zone's name
 * and offset. UTC and local formatting share one routine that splits the time into calendar fields
 * and then scans the pattern from left to right. The zone name is sought in several places in
 * turn, the first usable answer winning. Local results run tzset first, because localtime_r need
 * not reread TZ itself.
 */
#include "engine/platform/DateTime.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace Engine {
namespace {

std::string TwoDigits(int v) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", v);
  return buffer;
}

std::string Format(DateTime::TimePoint time, std::string_view pattern, bool utc) {
  using namespace std::chrono;
  auto ms = floor<milliseconds>(time.time_since_epoch()).count();
  // Rounds down for times before 1970 too, so that millis stays within 0 to 999: ms = -1 gives
  // second -1 and millis 999, where plain division would give 0 and -1.
  std::time_t seconds = std::time_t(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
  int millis = int(ms - std::int64_t(seconds) * 1000);
  std::tm tm {};
  if (utc)
    ::gmtime_r(&seconds, &tm);
  else
    ::localtime_r(&seconds, &tm);

  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    std::string_view rest = pattern.substr(i);
    // Moves i past the token only on a match. Matching is case-sensitive, and leftover letters are
    // copied: "ddd" on the 5th gives "05d".
    auto take = [&](std::string_view token) {
      if (rest.substr(0, token.size()) != token) return false;
      i += token.size();
      return true;
    };
    if (take("yyyy")) {
      char buffer[16];
      // tm_year counts from 1900 and tm_mon below from 0, hence the additions.
      std::snprintf(buffer, sizeof buffer, "%04d", tm.tm_year + 1900);
      out += buffer;
    } else if (take("MM")) {
      out += TwoDigits(tm.tm_mon + 1);
    } else if (take("dd")) {
      out += TwoDigits(tm.tm_mday);
    } else if (take("HH")) {
      out += TwoDigits(tm.tm_hour);
    } else if (take("mm")) {
      out += TwoDigits(tm.tm_min);
    } else if (take("ss")) {
      out += TwoDigits(tm.tm_sec);
    } else if (take("fff")) {
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "%03d", millis);
      out += buffer;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

// "/usr/share/zoneinfo/Europe/Berlin" -> "Europe/Berlin".
std::string ZoneIdFromPath(const std::string& path) {
  auto at = path.find("zoneinfo/");
  if (at == std::string::npos) return {};
  // 9 is the length of "zoneinfo/".
  return path.substr(at + 9);
}

}  // namespace

DateTime::TimePoint DateTime::Now() { return std::chrono::system_clock::now(); }

std::int64_t DateTime::UnixSeconds(TimePoint time) {
  return std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count();
}

std::int64_t DateTime::UtcNowUnixSeconds() { return UnixSeconds(Now()); }

DateTime::TimePoint DateTime::FromUnixSeconds(std::int64_t seconds) {
  return TimePoint(std::chrono::seconds(seconds));
}

std::string DateTime::FormatUtc(TimePoint time, std::string_view pattern) { return Format(time, pattern, true); }

std::string DateTime::FormatLocal(TimePoint time, std::string_view pattern) {
  ::tzset();  // pick up a TZ changed while running
  return Format(time, pattern, false);
}

std::string DateTime::UtcNow(std::string_view pattern) { return FormatUtc(Now(), pattern); }

std::string TimeZoneInfo::LocalName() {
  if (const char* tz = std::getenv("TZ"); tz && tz[0]) {
    // POSIX lets TZ start with a colon, which is not part of the name. A path without "zoneinfo/"
    // falls through to the system files, while any other non-empty value is returned as it stands.
    std::string value(tz[0] == ':' ? tz + 1 : tz);
    if (!value.empty() && value[0] == '/') {
      if (auto id = ZoneIdFromPath(value); !id.empty()) return id;
    } else if (!value.empty()) {
      return value;
    }
  }
  // With an error code, a missing /etc/localtime or one that is no symlink leads on to the next
  // source instead of throwing.
  std::error_code ec;
  auto target = std::filesystem::read_symlink("/etc/localtime", ec);
  if (!ec) {
    if (auto id = ZoneIdFromPath(target.string()); !id.empty()) return id;
  }
  if (std::ifstream file("/etc/timezone"); file) {
    std::string id;
    if (std::getline(file, id) && !id.empty()) return id;
  }
  return StandardName();
}

std::string TimeZoneInfo::StandardName() {
  ::tzset();
  if (tzname[0] && tzname[0][0]) return tzname[0];
  return "UTC";
}

int TimeZoneInfo::LocalOffsetSeconds() {
  ::tzset();
  std::time_t now = std::time(nullptr);
  std::tm tm {};
  ::localtime_r(&now, &tm);
  // tm_gmtoff belongs to the moment converted, so the result changes when daylight saving starts
  // or ends.
  return int(tm.tm_gmtoff);
}

int TimeZoneInfo::LocalOffsetMinutes() { return LocalOffsetSeconds() / 60; }

}  // namespace Engine
