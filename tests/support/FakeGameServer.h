#pragma once
// A fake game server for tests: a real HTTP server on 127.0.0.1 (FakeHttpServer) that speaks the
// game's protocol. Each of the sixteen endpoints answers at "/{Key}" with a scripted reply, by
// default {"Result":"Accepted","UTC":"<Utc()>"}; a request whose `code` does not match the
// endpoint's code in Settings() is refused with 403 and {"Result":"Refused"}. Every request is
// logged (method, path, query, headers, body, ordered form fields).
//
//   TestSupport::FakeGameServer server;
//   Game::Settings::Set(server.Settings());          // the game talks to this server
//   server.Reply("UserLogin", R"({"Result":"Accepted","UTC":"1700000000","Token":"t-1"})");
//   ... run the game ...
//   auto wins = server.RequestsFor("BattleWin");        // wins[0].Field("UsedTime")

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "services/settings/GameSettings.h"
#include "support/FakeHttpServer.h"
#include "support/World.h"

namespace TestSupport {

class FakeGameServer {
 public:
  using Handler = FakeHttpServer::Handler;

  /// Starts listening with the default reply on every endpoint.
  FakeGameServer();
  /// Stops serving before the scripted replies go, so no answer reads a freed table.
  ~FakeGameServer() { http_.Stop(); }
  FakeGameServer(const FakeGameServer&) = delete;
  FakeGameServer& operator=(const FakeGameServer&) = delete;

  /// "http://127.0.0.1:<port>/": the base address that endpoint keys are appended to.
  std::string BaseUrl() const { return http_.BaseUrl(); }
  /// The game's shipped settings, with this server as the base address and the codes it expects.
  Game::GameSettings Settings() const;
  /// The code this server expects for an endpoint (the shipped code unless changed by SetCode).
  std::string Code(std::string_view key) const;
  /// Expects another code for an endpoint (also in Settings()).
  void SetCode(std::string_view key, std::string code);

  /// Answers `key` with this JSON body and status from now on.
  void Reply(std::string_view key, std::string json, int status = 200);
  void Reply(std::string_view key, FakeReply reply);
  /// Answers `key` through a handler (runs on the server's thread) from now on.
  void On(std::string_view key, Handler handler);
  /// The `UTC` text of the default reply; when never set, the server's clock as it answers: the
  /// device's current Unix second, plus `ahead` from SetClockAhead.
  void SetUtc(std::string utc);
  std::string Utc() const;
  /// Runs the server's clock `ahead` of the device's (behind when negative).
  void SetClockAhead(std::chrono::seconds ahead);
  /// {"Result":"Accepted","UTC":"<Utc()>"} with `members` (JSON members without braces, e.g.
  /// R"("Token":"t-1")") added.
  std::string Accepted(std::string_view members = {}) const;

  /// Every request so far, in arrival order.
  std::vector<RecordedRequest> Requests() const { return http_.Requests(); }
  /// The requests to one endpoint, in arrival order.
  std::vector<RecordedRequest> RequestsFor(std::string_view key) const;
  size_t RequestCount() const { return http_.RequestCount(); }
  /// Blocks the test (not the game) until `count` requests have arrived or `timeout` passed.
  bool WaitForRequests(size_t count, std::chrono::milliseconds timeout = kPatience) const {
    return http_.WaitForRequests(count, timeout);
  }
  void ClearRequests() { http_.ClearRequests(); }

  /// The underlying server, for paths outside the protocol.
  FakeHttpServer& Http() { return http_; }

 private:
  FakeReply Answer(const std::string& key, const RecordedRequest& request);

  FakeHttpServer http_;
  mutable std::mutex mutex_;
  std::map<std::string, Handler, std::less<>> handlers_;
  std::map<std::string, std::string, std::less<>> codes_;
  std::string utc_;
  std::chrono::seconds ahead_{0};
};

/// Runs frames of the fixed step, a millisecond apart, until `done` answers true or `timeout` of
/// wall-clock time passed; true when it answered. For a world that talks to a server on its own
/// thread.
bool PumpFrames(const std::function<bool()>& done, std::chrono::milliseconds timeout = kPatience);

/// A headless world talking to a fresh FakeGameServer: the settings point at the server, the
/// network reads as reachable, and every message of the engine log is kept. GameData made after
/// SetUp (GameData::Share() makes one) takes its server settings, and so this server, from there.
class GameServerTest : public test::HeadlessTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Runs frames until `done` answers true or `timeout` of wall-clock time passed (the server
  /// answers on its own thread, so frames are spaced by a millisecond). True when it answered.
  /// Game time goes on while the server answers, as much of it as the machine takes: what a test
  /// checks of game time across a reply must not depend on it (see PumpAnsweringAtOnce).
  static bool Pump(const std::function<bool()>& done, std::chrono::milliseconds timeout = kPatience) {
    return PumpFrames(done, timeout);
  }
  /// As Pump, but a frame takes no game time while a request is on its way: in game time every
  /// reply comes at once, however long the machine takes over it.
  [[nodiscard]] static bool PumpAnsweringAtOnce(const std::function<bool()>& done,
                                                std::chrono::milliseconds timeout = kPatience);
  /// Runs frames until the wait is released; true when it was.
  template <class W>
  static bool PumpUntilReleased(const W& wait, std::chrono::milliseconds timeout = kPatience) {
    return Pump([&] { return !wait->waitFlag; }, timeout);
  }

  /// The texts of the log messages so far.
  std::vector<std::string> LogTexts() const;
  /// Whether any log message contains `text`.
  bool LogMentions(std::string_view text) const;

  FakeGameServer server;
  std::vector<Engine::LogEntry> logs;

 private:
  int logId_ = 0;
};

}  // namespace TestSupport
