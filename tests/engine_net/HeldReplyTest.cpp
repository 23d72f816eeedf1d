// The tests' held reply: a reply the test never let go, which its client waited out, fails the
// test that holds it; one let go in time fails nothing.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/Http.h"
#include "support/FakeHttpServer.h"

namespace {

using Engine::Http;
using Engine::HttpRequest;
using TestSupport::FakeHttpServer;
using TestSupport::FakeReply;
using TestSupport::HeldReply;
using namespace std::chrono_literals;

// Polls the way frames do until `done` (or a hung test's patience ran out).
template <class Done>
void PollUntil(Done done) {
  const auto deadline = std::chrono::steady_clock::now() + TestSupport::kPatience;
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    Http::Poll();
    std::this_thread::sleep_for(1ms);
  }
}

TEST(HeldReplyTest, AReplyTheClientWaitedOutFailsTheTestThatHoldsIt) {
  FakeHttpServer server;
  EXPECT_NONFATAL_FAILURE(
      {
        // Let go as soon as it has come: no failure of its own.
        HeldReply released(FakeReply::Json(R"({"n":1})"));
        server.On("/Released", released.Handler());
        auto first = Http::PostForm(server.Url("Released"), {});
        PollUntil([&] { return first->Done() || released.Arrived() > 0; });
        released.Release();
        PollUntil([&] { return first->Done(); });
        EXPECT_EQ(first->Text(), R"({"n":1})");

        // Never let go: the client gets its answer only once the hold's patience is over.
        HeldReply forgotten(FakeReply::Json(R"({"n":2})"), 100ms);
        server.On("/Forgotten", forgotten.Handler());
        auto second = Http::PostForm(server.Url("Forgotten"), {});
        PollUntil([&] { return second->Done(); });
        EXPECT_EQ(second->Text(), R"({"n":2})");
        EXPECT_EQ(forgotten.GaveUp(), 1);
        EXPECT_EQ(released.GaveUp(), 0);
      },
      "1 held request(s) answered only because the test had not let them go within 100 ms");
}

}  // namespace
