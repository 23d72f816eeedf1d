#include "services/net/ServerTime.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Time.h"
#include "foundation/Global.h"

ServerTime* ServerTime::Share() { return Morvanta::Global::Child<ServerTime>(); }

std::int64_t ServerTime::Now() { return Share()->unix; }

void ServerTime::Sync(std::string_view now, float cameAt) {
  std::int64_t value = 0;
  const char* end = now.data() + now.size();
  auto [stop, ec] = std::from_chars(now.data(), end, value);
  if (now.empty() || ec != std::errc() || stop != end) return;
  ServerTime* clock = Share();
  clock->last = Engine::Time::deviceRealtimeSinceStartup();
  // A reply stamped as coming after now has waited no time: the clock takes its `UTC` as it
  // stands, never a time behind it.
  const float waited = std::max(0.f, clock->last - cameAt);
  const float whole = std::floor(waited);
  clock->unix = value + static_cast<std::int64_t>(whole);
  clock->pass = waited - whole;
}

void ServerTime::Awake() {
  auto since = std::chrono::system_clock::now() - d1970;
  unix = std::chrono::duration_cast<std::chrono::seconds>(since).count();
  last = Engine::Time::deviceRealtimeSinceStartup();
  pass = 0;
}

void ServerTime::Update() {
  float now = Engine::Time::deviceRealtimeSinceStartup();
  if (now < last) {  // a clock that was set back: count from here
    last = now;
    return;
  }
  pass += now - last;
  float whole = std::floor(pass);
  pass -= whole;
  unix += static_cast<std::int64_t>(whole);
  last = now;
}
