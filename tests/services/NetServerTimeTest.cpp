// The server clock: synchronised from replies, counting whole seconds of real time in between.

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Core.h"
#include "services/net/ServerTime.h"
#include "support/World.h"

namespace {

class ServerTimeTest : public test::HeadlessTest {};

// Exact steps keep the real-time sums free of rounding.
constexpr float kStep = 0.25f;

TEST_F(ServerTimeTest, StartsOnTheDevicesUtcTime) {
  auto deviceSeconds = [] {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  };
  // The device clock is read before and after the call, so Now() is held between the two readings
  // and a second that ticks over meanwhile can't fail the test.
  const auto before = deviceSeconds();
  const auto now = ServerTime::Now();
  EXPECT_GE(now, before);
  EXPECT_LE(now, deviceSeconds());
  EXPECT_EQ(ServerTime::Share()->gameObject()->name(), "ServerTime");
  EXPECT_EQ(ServerTime::Share()->transform()->parent()->gameObject()->name(), "Morvanta");
}

TEST_F(ServerTimeTest, CountsWholeSecondsOfRealTimeAfterASync) {
  ServerTime::Sync("1700000000");
  EXPECT_EQ(ServerTime::Now(), 1700000000);
  // Ten steps of 0.25 s: two whole seconds are counted and half a second stays pending, which the
  // next 0.5 s completes to the third.
  RunFor(2.5f, kStep);
  EXPECT_EQ(ServerTime::Now(), 1700000002);
  RunFor(0.5f, kStep);
  EXPECT_EQ(ServerTime::Now(), 1700000003);
}

TEST_F(ServerTimeTest, KeepsCountingWhileTheGameIsPaused) {
  ServerTime::Sync("1700000000");
  // A scale of 0 stops game time, so the 3 s counted below can only come from unscaled real time.
  Engine::Time::setTimeScale(0);
  RunFor(3.0f, kStep);
  EXPECT_EQ(ServerTime::Now(), 1700000003);
}

TEST_F(ServerTimeTest, ASyncInTheFrameOfCreationHolds) {
  ServerTime::Sync("42");  // makes the clock and syncs it at once
  RunFor(0.75f, kStep);
  EXPECT_EQ(ServerTime::Now(), 42);
}

TEST_F(ServerTimeTest, AReplyReadLaterThanItCameCountsFromWhenItCame) {
  RunFor(30.f, kStep);
  const float now = Engine::Time::deviceRealtimeSinceStartup();
  // The 28.5 s of waiting give 28 whole seconds at once and leave 0.5 s pending.
  ServerTime::Sync("1700000000", now - 28.5f);  // came 28.5 s ago, read only now
  EXPECT_EQ(ServerTime::Now(), 1700000028);
  RunFor(0.5f, kStep);
  EXPECT_EQ(ServerTime::Now(), 1700000029) << "the half second it had waited counts too";
  ServerTime::Sync("1700000000", Engine::Time::deviceRealtimeSinceStartup() + 5);
  EXPECT_EQ(ServerTime::Now(), 1700000000) << "a reply stamped after now sets the clock to its own time, never behind it";
}

TEST_F(ServerTimeTest, ATextThatIsNotADecimalNumberChangesNothing) {
  ServerTime::Sync("1700000000");
  RunFor(0.75f, kStep);  // 0.75 s not yet counted
  // The last text has twenty digits and exceeds a 64-bit integer. "12.5" and "1700000000x" are
  // refused whole, not read up to the first character that doesn't fit.
  for (const char* text : {"", "abc", "12.5", "1700000000x", "99999999999999999999"}) {
    ServerTime::Sync(text);
    EXPECT_EQ(ServerTime::Now(), 1700000000) << '"' << text << '"';
  }
  // 0.75 s from before the refused texts plus 0.25 s makes one second; had a refused text cleared
  // the fraction, the clock would still show 1700000000.
  RunFor(0.25f, kStep);
  EXPECT_EQ(ServerTime::Now(), 1700000001) << "the fraction kept counting";
}

}  // namespace
