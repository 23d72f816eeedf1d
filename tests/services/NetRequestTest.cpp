// The request client against the fake game server: addresses, acceptance, failures, the queue,
// waiting for the network, the verbose log and callbacks that outlive their poster.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Core.h"
#include "engine/net/Network.h"
#include "foundation/Global.h"
#include "services/net/APIs.h"
#include "services/net/ServerTime.h"
#include "services/state/GameData.h"
#include "support/FakeGameServer.h"

using Game::GameData;
using Game::APIs::GameGift;
using Game::APIs::UserLoad;
using Morvanta::APIs::API;
using TestSupport::FakeReply;
using TestSupport::RecordedRequest;

namespace {

// Follows single requests from posting to the end of their life: queued under the API host,
// started by the frame loop, sent to a fake server and removed again. The outcome shows in three
// places, namely the callbacks, the Wait that callers hold and the log. Posting does nothing on
// the wire until a frame runs, which gives the tests time to change options or inspect the queue.
// Replies can be held back by the server, so that scene changes, full slots and destruction happen
// at a known moment.
class NetRequestTest : public TestSupport::GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    GameData::Share()->token = "token-7";
  }

  static void SetNetwork(bool reachable) {
    // Overrides what the engine reports about the network; the fake server itself stays reachable,
    // so a request that ignored the setting would still arrive there.
    Engine::Network::Force(reachable ? Engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                     : Engine::NetworkReachability::NotReachable);
  }

  /// The request objects under the host, in child order.
  static std::vector<Engine::GameObject*> RequestObjects() {
    // Children are listed in the order they were posted, so the last entry belongs to the newest
    // request. The pointers are plain and dangle once a request removes itself.
    std::vector<Engine::GameObject*> out;
    for (Engine::Transform* child : API::Share()->transform()->children()) out.push_back(child->gameObject());
    return out;
  }

  /// Runs `frames` more frames with a short pause each, so late replies would have arrived.
  static void Settle(int frames = 30) {
    for (int i = 0; i < frames; ++i) {
      // The real pause matters, because the server answers in real time and frames alone could run
      // through before a reply arrives.
      Engine::Application::Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

TEST_F(NetRequestTest, AddressIsBaseKeyAndEscapedCode) {
  server.SetCode("GameGift", "a b&c=d/\xC3\xA9");
  // The changed code has to reach both the global settings and the copy in GameData; otherwise the
  // client would go on sending the earlier code.
  Game::Settings::Set(server.Settings());
  GameData::Share()->apiSecret = server.Settings().server;

  bool called = false;
  auto wait = GameGift::Post("FreeSouls", [&](const GameGift::Response&) { called = true; });
  ASSERT_TRUE(PumpUntilReleased(wait));
  EXPECT_TRUE(called);

  auto requests = server.RequestsFor("GameGift");
  ASSERT_EQ(requests.size(), 1u);
  const RecordedRequest& r = requests[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/GameGift");
  // In the address a space becomes %20, while the same space in a form body becomes a plus sign.
  // The slash is escaped too, and the accented letter goes out as its two UTF-8 bytes.
  EXPECT_EQ(r.query, "code=a%20b%26c%3Dd%2F%C3%A9") << "the code is one query value, whatever it holds";
  EXPECT_EQ(r.QueryParam("code"), "a b&c=d/\xC3\xA9");
  EXPECT_EQ(r.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_TRUE(r.Header("Content-Length")) << "not chunked";
  EXPECT_FALSE(r.Header("Transfer-Encoding"));
  EXPECT_EQ(r.form, (TestSupport::NameValues{{"Token", "token-7"}, {"Item", "FreeSouls"}}));
}

TEST_F(NetRequestTest, OnlyA2xxJsonReplyThatSaysAcceptedSucceeds) {
  struct Case {
    int status;
    const char* body;
    bool accepted;
  };
  // Status and text must both fit: a 201 with Accepted passes, a 500 with the same body fails.
  // Different case, a trailing space, a missing Result or a body that is no JSON object all count
  // as failures.
  const Case cases[] = {
      {200, R"({"Result":"Accepted","UTC":"1700000000","SoulGot":5})", true},
      {201, R"({"Result":"Accepted"})", true},
      {200, R"({"Result":"accepted"})", false},
      {200, R"({"Result":"Accepted "})", false},
      {200, R"({"Result":"Refused","SoulGot":5})", false},
      {200, R"({"SoulGot":5})", false},
      {500, R"({"Result":"Accepted"})", false},
      {404, R"({"Result":"Accepted"})", false},
      {200, "", false},
      {200, "<html>Accepted</html>", false},
      {200, R"(["Accepted"])", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
    // Cleared for each row, so the count of one request further down belongs to this row alone.
    server.ClearRequests();
    server.Reply("GameGift", c.body, c.status);
    // Stays empty when the callback is not called, which a plain int could not tell apart from a
    // reply with 0 souls.
    std::optional<int> got;
    auto wait = GameGift::Post("FreeSouls", [&](const GameGift::Response& reply) { got = reply.SoulGot; });
    ASSERT_TRUE(PumpUntilReleased(wait)) << "a failure still releases the wait";
    EXPECT_EQ(got.has_value(), c.accepted);
    // The 201 row is accepted without a SoulGot member, so there is no 5 to expect from it.
    if (c.accepted && std::string(c.body).find("SoulGot") != std::string::npos) {
      EXPECT_EQ(got, 5);
    }
    // A retry would come after the wait is released, so the count is taken only after further
    // frames.
    Settle();
    EXPECT_EQ(server.RequestsFor("GameGift").size(), 1u) << "sent once, never retried";
    EXPECT_EQ(API::Count(), 0) << "the request object removed itself";
  }
}

TEST_F(NetRequestTest, ARedirectIsNotFollowedAndFails) {
  // The target is a real endpoint with its correct code, so a client that followed the redirect
  // would leave a recorded UserLoad request behind.
  server.Reply("GameGift", FakeReply::Redirect(server.BaseUrl() + "UserLoad?code=" + server.Code("UserLoad")));
  bool called = false;
  auto wait = GameGift::Post("FreeSouls", [&](const GameGift::Response&) { called = true; });
  ASSERT_TRUE(PumpUntilReleased(wait));
  EXPECT_FALSE(called);
  Settle();
  EXPECT_TRUE(server.RequestsFor("UserLoad").empty());
}

TEST_F(NetRequestTest, ATransportErrorFailsWithItsErrorText) {
  TestSupport::ClosedPort closed;
  Game::ServerSettings secrets = server.Settings().server;
  secrets.baseUrl = closed.BaseUrl();
  // Only the address in GameData changes; requests posted from here on go to a port where nobody
  // answers.
  GameData::Share()->apiSecret = secrets;
  API::Share()->showLog = true;

  std::optional<std::string> error;
  // Posts through API directly because the failure callback is needed here, and the GameGift calls
  // in these tests pass only a success callback.
  auto* request = API::Post<GameGift::Request, GameGift::Response>(
      Morvanta::APIs::ApiParams().Set("Item", "x"), {}, [&](const std::string& text) { error = text; });
  // The wait is copied out first, since the request object removes itself when it ends and must
  // not be touched after pumping.
  auto wait = request->wait;
  ASSERT_TRUE(PumpUntilReleased(wait));
  ASSERT_TRUE(error);
  EXPECT_FALSE(error->empty());
  // The network counts as reachable here, so the text must come from the failed transfer and not
  // from the check made before sending.
  EXPECT_NE(*error, "No Network");
  EXPECT_TRUE(LogMentions("OnFail"));
}

TEST_F(NetRequestTest, AnAccountRequestTellsAServerThatNeverAnsweredFromOneThatRefused) {
  struct Case {
    const char* what;
    FakeReply reply;
    bool serverDown = false;
    bool network = true;
    bool noServer;
  };
  // noServer is expected only where no reply came at all: no connection, a time-out or no network.
  // A refusal, a 500 and an accepted reply without account data all prove that a server answered,
  // so neither callback runs for them.
  const Case cases[] = {
      {"refused", FakeReply::Json(R"({"Result":"Refused"})"), false, true, false},
      {"a server error", FakeReply::Json(R"({"Result":"Accepted"})", 500), false, true, false},
      {"accepted without an account", FakeReply::Json(server.Accepted()), false, true, false},
      {"no connection", {}, true, true, true},
      {"a time-out", [] {
         FakeReply late = FakeReply::Json(R"({"Result":"Accepted","UID":"u","Access":"a"})");
         late.delay = TestSupport::kPatience;  // past the time-out by far; cut short when the server stops
         return late;
       }(), false, true, true},
      {"no network", {}, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.Reply("UserCreate", c.reply);
    Game::ServerSettings secrets = server.Settings().server;
    // Lives until the end of the row, so the port stays closed while the request is tried.
    TestSupport::ClosedPort closed;
    if (c.serverDown) secrets.baseUrl = closed.BaseUrl();
    GameData::Share()->apiSecret = secrets;
    SetNetwork(c.network);
    bool created = false, noServer = false;
    auto wait = Game::APIs::UserCreate::Post([&](const Game::UserData&) { created = true; }, [&] { noServer = true; });
    // The request's own time-out, shortened from 30 s before it is sent.
    RequestObjects().back()->GetComponent<Game::APIs::UserCreate::Request>()->request.options.timeoutSeconds = 0.3f;
    // A request without network is given up after about five seconds of game time, so this run
    // goes just past that point.
    if (!c.network) RunFor(5.5f);  // the wait for a network
    ASSERT_TRUE(PumpUntilReleased(wait));
    EXPECT_FALSE(created);
    EXPECT_EQ(noServer, c.noServer);
  }
}

TEST_F(NetRequestTest, AnAcceptedReplySetsTheServerClockAndARefusedOneDoesNot) {
  server.SetUtc("1700000000");
  server.Reply("GameGift", server.Accepted());
  auto wait = GameGift::Post("FreeSouls");
  ASSERT_TRUE(PumpUntilReleased(wait));
  // The clock goes on running after the reply, hence the tolerance of one second.
  EXPECT_NEAR(static_cast<double>(ServerTime::Now()), 1700000000.0, 1.0);

  server.Reply("GameGift", R"({"Result":"Refused","UTC":"1800000000"})");
  wait = GameGift::Post("FreeSouls");
  ASSERT_TRUE(PumpUntilReleased(wait));
  // The refused reply carries a time 100,000,000 seconds ahead. Had it been taken over, the clock
  // would now read at least 1800000000.
  EXPECT_LT(ServerTime::Now(), 1800000000);
}

TEST_F(NetRequestTest, EightRequestsRunAtOnceAndTheNinthStartsTheFrameAfterASlotFrees) {
  // Requests 1 to 7 are held back until the test ends; 0 and 8 are answered at once.
  TestSupport::HeldReply hang(FakeReply::Json(server.Accepted()));
  // The handler picks by the Item field: 0 and 8 get their answer at once, the rest wait in the
  // held reply and so keep their slots occupied.
  server.On("GameGift", [this, held = hang.Handler()](const RecordedRequest& r) {
    std::string item = r.Field("Item").value_or("");
    return item == "0" || item == "8" ? FakeReply::Json(server.Accepted()) : held(r);
  });
  std::vector<int> answered;
  for (int i = 0; i < 9; ++i)
    GameGift::Post(std::to_string(i), [&answered, i](const GameGift::Response&) { answered.push_back(i); });

  std::vector<Engine::GameObject*> objects = RequestObjects();
  ASSERT_EQ(objects.size(), 9u);
  EXPECT_EQ(API::Count(), 9);
  for (auto* go : objects) EXPECT_FALSE(go->activeSelf()) << "nothing starts before the queue runs";
  // A handle turns empty when its object is destroyed, so the ninth request can still be checked
  // after frames in which requests end and remove themselves.
  Engine::Handle<Engine::GameObject> ninth(objects[8]);

  Engine::Application::Step();
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(objects[size_t(i)]->activeSelf()) << i;
  EXPECT_FALSE(ninth->activeSelf());
  EXPECT_EQ(Engine::Http::ActiveCount(), 8) << "sent in the frame they became active";

  // Pumping stops in the very frame that delivers reply 0, before another frame can start the
  // ninth request.
  ASSERT_TRUE(Pump([&] { return !answered.empty(); }));
  EXPECT_EQ(answered, std::vector<int>{0});
  ASSERT_TRUE(ninth) << "still queued";
  EXPECT_FALSE(ninth->activeSelf()) << "the slot frees at the end of the frame its request ended in";
  // Nine were posted and one has ended: seven are held and the ninth is still queued.
  EXPECT_EQ(API::Count(), 8);

  Engine::Application::Step();
  EXPECT_TRUE(ninth->activeSelf()) << "starts in the first frame after the slot freed";
  // Seven held transfers plus the ninth fill the eight slots again.
  EXPECT_EQ(Engine::Http::ActiveCount(), 8);
  ASSERT_TRUE(Pump([&] { return answered.size() == 2; }));
  EXPECT_EQ(answered, (std::vector<int>{0, 8}));
}

TEST_F(NetRequestTest, WithoutNetworkFiftyChecksThenNoNetworkWithoutSending) {
  SetNetwork(false);
  API::Share()->showLog = true;
  bool called = false;
  std::optional<std::string> error;
  auto* request = API::Post<GameGift::Request, GameGift::Response>(
      Morvanta::APIs::ApiParams().Set("Item", "x"), [&](const GameGift::Response&) { called = true; },
      [&](const std::string& text) { error = text; });
  auto wait = request->wait;

  // 4.9 seconds is still within the wait for a network; the further 0.6 makes 5.5 and must see it
  // given up. The gap on both sides leaves room for uneven frame lengths.
  RunFor(4.9f);
  EXPECT_TRUE(wait->waitFlag) << "still looking for a network";
  RunFor(0.6f);
  EXPECT_FALSE(wait->waitFlag);
  EXPECT_FALSE(called);
  EXPECT_EQ(error, "No Network");
  EXPECT_TRUE(LogMentions("No Network"));
  EXPECT_EQ(Engine::Http::ActiveCount(), 0);
  Settle(5);
  EXPECT_EQ(server.RequestCount(), 0u) << "nothing was sent";
  EXPECT_EQ(API::Count(), 0);
}

TEST_F(NetRequestTest, ANetworkThatReturnsWithinFiveSecondsIsUsed) {
  SetNetwork(false);
  bool called = false;
  auto wait = GameGift::Post("FreeSouls", [&](const GameGift::Response&) { called = true; });
  RunFor(2.0f);
  EXPECT_EQ(Engine::Http::ActiveCount(), 0);
  // The network returns two seconds in, so a later check finds it and sends the request that is
  // already waiting; the caller does not post again.
  SetNetwork(true);
  ASSERT_TRUE(PumpUntilReleased(wait));
  EXPECT_TRUE(called);
  EXPECT_EQ(server.RequestsFor("GameGift").size(), 1u);
}

TEST_F(NetRequestTest, VerboseLogNeverShowsCredentials) {
  API::Share()->showLog = true;
  // Replies and session token carry the word SECRET, so one search of the log finds whichever of
  // them slipped in.
  server.Reply("UserCreate", server.Accepted(R"("UID":"uid-SECRET","Access":"access-SECRET")"));
  server.Reply("UserLogin", server.Accepted(R"("UID":"uid-SECRET","Token":"token-SECRET")"));
  server.Reply("UserLoad", server.Accepted(R"("Save":{"Souls":12})"));
  GameData::Share()->token = "session-SECRET";

  Game::UserData user;
  std::string token;
  auto created = Game::APIs::UserCreate::Post([&](const Game::UserData& u) { user = u; });
  ASSERT_TRUE(PumpUntilReleased(created));
  // Login uses the account delivered by the creation callback, so the creation has to be finished
  // first.
  auto login = Game::APIs::UserLogin::Post(user, [&](const std::string& t) { token = t; });
  ASSERT_TRUE(PumpUntilReleased(login));
  auto load = UserLoad::Post();
  ASSERT_TRUE(PumpUntilReleased(load));
  // The callbacks must still get the real values; only the log hides them.
  EXPECT_EQ(user.uid, "uid-SECRET");
  EXPECT_EQ(user.access, "access-SECRET");
  EXPECT_EQ(token, "token-SECRET");

  const auto& secrets = server.Settings().server;
  for (const std::string& secret : {std::string("SECRET"), secrets.userCreateSecret, secrets.userLoginSecret,
                                    server.Code("UserCreate"), server.Code("UserLogin"), server.Code("UserLoad")})
    EXPECT_FALSE(LogMentions(secret)) << secret;
  // The verbose log is still there, with the addresses and the fields by name.
  EXPECT_TRUE(LogMentions("POST Request:" + server.BaseUrl() + "UserLogin"));
  EXPECT_TRUE(LogMentions("[Token]:(hidden)"));
  EXPECT_TRUE(LogMentions(R"("Souls":12)")) << "replies without credentials are shown";
  EXPECT_TRUE(LogMentions("API: Login"));
}

TEST_F(NetRequestTest, VerboseLogOfAFailureNeverShowsCredentials) {
  // The game's codes; a row may make the server expect others.
  const std::map<std::string, std::string> gameCodes = {
      {"UserCreate", "code-SECRET-create"}, {"UserLogin", "code-SECRET-login"}, {"UserLoad", "code-SECRET-load"}};
  const std::string leakyCreate = R"({"Result":"Accepted","UID":"uid-SECRET","Access":"access-SECRET"})";
  const std::string leakyLogin = R"({"Result":"Accepted","UID":"uid-SECRET","Token":"token-SECRET"})";
  struct Case {
    const char* name;
    // Runs after the row's defaults are set and replaces part of them; it is empty for the row
    // without a server.
    std::function<void(const std::string& key)> script;  // how the server answers `key`
    bool noServer = false;
  };
  const Case cases[] = {
      {"server error",
       [&](const std::string& key) {
         server.Reply(key, key == "UserCreate" ? leakyCreate : key == "UserLogin" ? leakyLogin : server.Accepted(), 500);
       }},
      {"refused",
       [&](const std::string& key) {
         server.Reply(key, key == "UserCreate"  ? R"({"Result":"Refused","UID":"uid-SECRET","Access":"access-SECRET"})"
                           : key == "UserLogin" ? R"({"Result":"Refused","Token":"token-SECRET"})"
                                                : R"({"Result":"Refused"})");
       }},
      {"another code expected", [&](const std::string& key) { server.SetCode(key, "expected-SECRET-" + key); }},
      {"redirected",
       [&](const std::string& key) {
         // The redirect address itself holds the code and a token, so a failure message quoting it
         // would put both into the log.
         server.Reply(key, FakeReply::Redirect(server.BaseUrl() + key + "?code=" + gameCodes.at(key) + "&Token=token-SECRET"));
       }},
      {"no server", {}, true},
  };
  API::Share()->showLog = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game::ServerSettings secrets = server.Settings().server;
    for (const auto& [key, code] : gameCodes) {
      server.SetCode(key, code);
      secrets.codes[key] = code;
      // Sets an accepting reply first, which also clears what the previous row scripted; the row's
      // own script has to come after it.
      server.Reply(key, server.Accepted());
      if (c.script) c.script(key);
    }
    TestSupport::ClosedPort closed;
    if (c.noServer) secrets.baseUrl = closed.BaseUrl();
    GameData::Share()->apiSecret = secrets;
    GameData::Share()->token = "session-SECRET";
    // Emptied for each row, so that the OnFail found below comes from this row and not from an
    // earlier one.
    logs.clear();

    int called = 0;
    auto created = Game::APIs::UserCreate::Post([&](const Game::UserData&) { ++called; });
    auto login = Game::APIs::UserLogin::Post({"uid-SECRET", "access-SECRET"}, [&](const std::string&) { ++called; });
    auto load = UserLoad::Post([&](const UserLoad::Response&) { ++called; });
    ASSERT_TRUE(PumpUntilReleased(created));
    ASSERT_TRUE(PumpUntilReleased(login));
    ASSERT_TRUE(PumpUntilReleased(load));
    EXPECT_EQ(called, 0) << "every request failed";
    EXPECT_TRUE(LogMentions("OnFail")) << "the failures are in the verbose log";

    std::vector<std::string> hidden = {"SECRET", secrets.userCreateSecret, secrets.userLoginSecret};
    for (const auto& [key, code] : gameCodes) {
      hidden.push_back(code);
      // In the mismatch row the server's code differs from the game's, so both are searched for.
      // The escaped form is added because that is how a code appears inside an address.
      hidden.push_back(server.Code(key));
      hidden.push_back(Engine::Http::EscapeQuery(server.Code(key)));
    }
    for (const std::string& secret : hidden) EXPECT_FALSE(LogMentions(secret)) << secret;
  }
}

// A component of the current scene that posts and counts the replies it got.
class Poster : public Engine::Component {
  ENGINE_COMPONENT(Poster)
  int* replies = nullptr;
  std::shared_ptr<Wait> Ask() {
    // Passing this as the owner ties the callback to the component. Without it the lambda would
    // run after the component is destroyed and write through a dangling pointer. The replies
    // pointer must be set before an answer arrives.
    return UserLoad::Post({this, [this](const UserLoad::Response&) { ++*replies; }});
  }
};

TEST_F(NetRequestTest, ASceneChangeKeepsTheRequestButDropsTheCallbackOfTheGonePoster) {
  Engine::SceneManager::Register("Test/Scene/Other", [] {});
  TestSupport::HeldReply held(FakeReply::Json(server.Accepted()));  // until the scene has changed
  server.On("UserLoad", held.Handler());
  int posterReplies = 0;
  Engine::Handle<Poster> poster(Engine::GameObject::Create("Menu")->AddComponent<Poster>());
  poster->replies = &posterReplies;
  auto bound = poster->Ask();
  int persistent = 0;
  // Posted without an owner, so this callback does not depend on the scene. It captures locals of
  // the test, which outlive the request.
  auto unbound = UserLoad::Post([&](const UserLoad::Response&) { ++persistent; });

  // The first step starts both requests, and the step after LoadScene carries out the change. Only
  // then is the reply released, so it is certain to arrive when the poster is gone.
  Engine::Application::Step();
  Engine::SceneManager::LoadScene("Test/Scene/Other");
  Engine::Application::Step();
  ASSERT_FALSE(poster) << "the menu went with its scene";
  held.Release();

  ASSERT_TRUE(PumpUntilReleased(bound)) << "the request survived the scene change";
  ASSERT_TRUE(PumpUntilReleased(unbound));
  EXPECT_EQ(server.RequestsFor("UserLoad").size(), 2u);
  EXPECT_EQ(posterReplies, 0) << "the gone poster's callback was dropped, not run on a destroyed object";
  EXPECT_EQ(persistent, 1) << "a callback without an owner still runs";
}

TEST_F(NetRequestTest, ACallbackThatThrowsStillEndsTheRequest) {
  // The exception is thrown while the reply is being handled, so releasing the wait and removing
  // the request must not depend on the callback returning normally.
  auto wait = GameGift::Post("FreeSouls", [](const GameGift::Response&) { throw std::runtime_error("boom"); });
  ASSERT_TRUE(PumpUntilReleased(wait));
  Engine::Application::Step();
  EXPECT_EQ(API::Count(), 0);
  bool logged = false;
  // Looks for one entry that is both of the exception type and holds the thrown text; a match in
  // two different entries would not do.
  for (const auto& entry : logs) logged = logged || (entry.type == Engine::LogType::Exception &&
                                                     entry.message.find("boom") != std::string::npos);
  EXPECT_TRUE(logged);
}

TEST_F(NetRequestTest, ARequestWhoseHostGoesAwayReleasesItsWaiters) {
  TestSupport::HeldReply held(FakeReply::Json(server.Accepted()));  // never let go
  server.On("GameGift", held.Handler());
  bool called = false;
  auto wait = GameGift::Post("FreeSouls", [&](const GameGift::Response&) { called = true; });
  // Waits until the server has the request, so that the destruction below hits a transfer in
  // progress and not one still queued.
  ASSERT_TRUE(Pump([&] { return server.RequestCount() == 1; }));
  // The request lives under this object and goes with it. Its waiters must be released even though
  // no reply ever comes, or code waiting on the flag would hang.
  Engine::Destroy(Morvanta::Global::Share()->gameObject());
  Engine::Application::Step();
  EXPECT_FALSE(wait->waitFlag);
  EXPECT_FALSE(called);
  EXPECT_EQ(Engine::Http::ActiveCount(), 0) << "the transfer was aborted";
}

}  // namespace
