#pragma once
// The game's clock in whole Unix seconds, kept close to the server's: every accepted reply sets it
// from its `UTC`, as of the moment the reply came, and from then on it runs on the device's
// real-time clock, which neither pauses nor slows with the game's time scale, and counts the time
// the game spent away (its window minimised or hidden). The menu uses it for the free-souls advert.

#include <chrono>
#include <cstdint>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

class ServerTime : public Engine::Component {
  ENGINE_COMPONENT(ServerTime)

  /// The clock: the child "ServerTime" of the persistent host, made on first use.
  static ServerTime* Share();
  /// The current time in whole Unix seconds.
  static std::int64_t Now();
  /// Sets the clock to `now` when it is a decimal 64-bit integer ("1700000000"), as of `cameAt`
  /// on the device's clock: a reply read later than it came (one that came while the game was
  /// away, read on the first frame back) counts the device's time since then. Any other text
  /// (empty, "abc", "12.5") changes nothing and is not reported.
  static void Sync(std::string_view now, float cameAt = Engine::Time::deviceRealtimeSinceStartup());

  /// Starts on the device's UTC time.
  void Awake() override;
  /// Counts the device's time that passed since the last frame in whole seconds.
  void Update() override;

  static constexpr std::chrono::sys_seconds d1970{};  ///< the Unix epoch
  bool isUtc = false;     ///< not used
  std::int64_t unix = 0;  ///< the current time in whole seconds since the epoch
  float last = 0;         ///< the device's time since start at the last update, in seconds
  float pass = 0;         ///< the fraction of a second that has passed but is not yet in `unix`
};
