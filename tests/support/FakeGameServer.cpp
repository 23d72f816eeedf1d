/*
 * Scripts the game's endpoints on top of the HTTP server and steps the engine's frames while
 * replies travel. A request for an endpoint ends in Answer on a server thread, which checks the
 * code and then picks the scripted handler or the accepted default. The test thread changes
 * handlers, codes and clock meanwhile, so these share one mutex, which is let go before a handler
 * or Utc runs. The fixture points the settings at the server before it installs the server calls.
 */
#include "support/FakeGameServer.h"

#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/net/Network.h"
#include "services/net/InstallServerCalls.h"

namespace TestSupport {

FakeGameServer::FakeGameServer() {
  for (std::string_view key : Game::Settings::kEndpoints) {
    std::string name(key);
    codes_[name] = Game::Settings::Defaults().server.Code(key);
    http_.On("/" + name, [this, name](const RecordedRequest& request) { return Answer(name, request); });
  }
}

// The result is a snapshot: a later SetCode changes what the server expects, but not settings
// already handed out.
Game::GameSettings FakeGameServer::Settings() const {
  Game::GameSettings settings = Game::Settings::Defaults();
  settings.server.baseUrl = BaseUrl();
  std::lock_guard lock(mutex_);
  for (const auto& [key, code] : codes_) settings.server.codes[key] = code;
  return settings;
}

std::string FakeGameServer::Code(std::string_view key) const {
  std::lock_guard lock(mutex_);
  auto it = codes_.find(key);
  return it == codes_.end() ? std::string() : it->second;
}

void FakeGameServer::SetCode(std::string_view key, std::string code) {
  std::lock_guard lock(mutex_);
  codes_[std::string(key)] = std::move(code);
}

void FakeGameServer::Reply(std::string_view key, std::string json, int status) {
  Reply(key, FakeReply::Json(std::move(json), status));
}

void FakeGameServer::Reply(std::string_view key, FakeReply reply) {
  On(key, [reply](const RecordedRequest&) { return reply; });
}

void FakeGameServer::On(std::string_view key, Handler handler) {
  std::lock_guard lock(mutex_);
  handlers_[std::string(key)] = std::move(handler);
}

void FakeGameServer::SetUtc(std::string utc) {
  std::lock_guard lock(mutex_);
  utc_ = std::move(utc);
}

void FakeGameServer::SetClockAhead(std::chrono::seconds ahead) {
  std::lock_guard lock(mutex_);
  ahead_ = ahead;
}

std::string FakeGameServer::Utc() const {
  std::chrono::seconds ahead;
  {
    std::lock_guard lock(mutex_);
    // A fixed text wins over the clock and its offset; setting an empty one brings the clock back.
    if (!utc_.empty()) return utc_;
    ahead = ahead_;
  }
  auto now = std::chrono::system_clock::now().time_since_epoch();
  // With the device at second 1700000000 and `ahead` at -60 the text is "1699999940".
  return std::to_string((std::chrono::duration_cast<std::chrono::seconds>(now) + ahead).count());
}

std::string FakeGameServer::Accepted(std::string_view members) const {
  std::string body = R"({"Result":"Accepted","UTC":")" + Utc() + '"';
  if (!members.empty()) body += "," + std::string(members);
  return body + "}";
}

std::vector<RecordedRequest> FakeGameServer::RequestsFor(std::string_view key) const {
  std::vector<RecordedRequest> out;
  const std::string path = "/" + std::string(key);
  // Requests() returns a copy, so moving entries out of it leaves the server's own log whole.
  for (auto& request : http_.Requests())
    if (request.path == path) out.push_back(std::move(request));
  return out;
}

FakeReply FakeGameServer::Answer(const std::string& key, const RecordedRequest& request) {
  Handler handler;
  std::string expected;
  {
    // The handler is copied out under the lock and run after it. The mutex is not recursive, so a
    // handler that calls Accepted or SetCode, or the default reply below, would otherwise
    // deadlock.
    std::lock_guard lock(mutex_);
    auto it = handlers_.find(key);
    if (it != handlers_.end()) handler = it->second;
    expected = codes_[key];
  }
  // A missing parameter is an empty optional and differs from any string, so it is refused even
  // where the expected code is empty.
  if (request.QueryParam("code") != expected) return FakeReply::Json(R"({"Result":"Refused"})", 403);
  if (handler) return handler(request);
  return FakeReply::Json(Accepted());
}

// ---- GameServerTest ----

void GameServerTest::SetUp() {
  test::HeadlessTest::SetUp();
  Game::Settings::Set(server.Settings());
  Game::APIs::InstallServerCalls();  // the session state's calls go to this server too
  Engine::Network::Force(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  logId_ = Engine::Debug::Subscribe([this](const Engine::LogEntry& entry) { logs.push_back(entry); });
}

void GameServerTest::TearDown() {
  // The callback writes into this fixture's `logs`, so it goes first; messages of the later
  // teardown steps are not kept.
  Engine::Debug::Unsubscribe(logId_);
  test::HeadlessTest::TearDown();
  Engine::Network::Force(std::nullopt);
  Game::Settings::Reset();
}

bool PumpFrames(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  auto until = std::chrono::steady_clock::now() + timeout;
  // The condition is asked before the clock, so one already true runs no frame and one met in the
  // last frame still counts.
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    Engine::Application::Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool GameServerTest::PumpAnsweringAtOnce(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  auto until = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    // Read before the step: the frame that starts a request still takes game time, and the frames
    // after it take none until the reply is in.
    const bool waiting = Engine::Http::ActiveCount() > 0;
    Engine::Application::Step(waiting ? 0.f : -1.f);
    if (waiting) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

std::vector<std::string> GameServerTest::LogTexts() const {
  std::vector<std::string> out;
  for (const auto& entry : logs) out.push_back(entry.message);
  return out;
}

bool GameServerTest::LogMentions(std::string_view text) const {
  for (const auto& entry : logs)
    if (entry.message.find(text) != std::string::npos || entry.stackTrace.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace TestSupport
