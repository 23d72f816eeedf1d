/*
 * Runs the login coroutine and the connectivity watcher against a fake game server and checks the
 * requests sent, the files left in the data folder and the state in GameData. A test usually puts
 * files into `dir`, overrides one or more of the replies scripted in SetUp, then runs Login() on a
 * host component while frames are pumped. The account and the cache are saved on the file writer's
 * thread, so tests call FileWriter::Flush() before they read what a login saved. Debug messages,
 * collected in `logs`, also serve as the signal for when a request was posted or answered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/FileWriter.h"
#include "engine/core/Core.h"
#include "engine/net/Http.h"
#include "engine/net/Network.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine_platform/TestHelpers.h"
#include "services/boot/LoadUser.h"
#include "services/boot/MainOnline.h"
#include "services/files/LogFile.h"
#include "services/files/UserFile.h"
#include "services/net/API.h"
#include "services/net/InstallServerCalls.h"
#include "services/net/UserLog.h"
#include "services/state/GameData.h"
#include "support/FakeGameServer.h"

using namespace Engine;
using Game::GameData;
using Game::LoadUser;
using Game::UserFile;
namespace fs = std::filesystem;

namespace {

// Has no behaviour of its own. It only carries the login coroutine, so that the coroutine runs on
// an object other than LoadUser's.
class Host : public Component {
  ENGINE_COMPONENT(Host)
};

// SkillUsing 1 reads as HeroSkill::ChainLock and Souls 4321 as the player's soul, which the tests
// look for. Comparisons with the cache parse this text, so its spacing and line breaks do not
// matter.
const char* kSave =
    R"({"Souls":4321,"Hp":3,"Mp":2,"Atk":1,"Bonus":0,"SkillBullet":1,"SkillFreeze":0,"SkillIncredible":2,)"
    R"("SkillAssault":0,"SkillUsing":1,"BestTime":95,"BestStage":3,"MyDeath":7,"CleanTime":0,)"
    R"("OpenExpert":false,"RemoveAds":false,"ads_Souls":1700000500})";
const char* kConfig = R"({"volume_Bgm":1,"volume_Sfx":0,"attackPlace":2,"skillPlace":0})";

// Owns the data folder and the three components of a game start. The pointers are not owners:
// NextStart() replaces them after the engine is reset, so a test must not keep copies across it.
class LoginTest : public TestSupport::GameServerTest {
 protected:
  // The folder, the server calls and the replies are in place before Objects() creates the
  // components, so nothing in them can meet a half-prepared session.
  void SetUp() override {
    GameServerTest::SetUp();
    Files::SetDataDir(dir.Path());
    Game::APIs::InstallServerCalls();
    server.SetUtc("1700000000");
    Script();
    Objects();
  }
  /// The server's replies of a good login.
  void Script() {
    // UserCreate gives the credentials that UserLogin then asks for, and UserLogin gives the
    // token. The token's text is distinctive so that a search through the logs can prove its
    // absence.
    server.Reply("UserCreate", server.Accepted(R"("UID":"u-1","Access":"a-1")"));
    server.Reply("UserLogin", server.Accepted(R"("UID":"u-1","Token":"tok-SECRET-77")"));
    server.Reply("UserLoad", server.Accepted(std::string(R"("Save":)") + kSave +
                                             R"(,"Record":{"StageA":{"Enter":5,"Win":1}},"Config":)" + kConfig));
  }
  void Objects() {
    data = GameObject::Create("GameData")->AddComponent<GameData>();
    host = GameObject::Create("Host")->AddComponent<Host>();
    login = GameObject::Create("Login")->AddComponent<LoadUser>();
  }
  /// The game started again on the same folder: a new session, the good script, no requests.
  void NextStart() {
    // The reset comes before Objects(), which makes new components and sets the pointers to them.
    // Files in `dir` survive, and so do replies for keys that Script() does not name, such as
    // UserLog.
    Application::Reset();
    server.ClearRequests();
    logs.clear();
    Script();
    Objects();
  }
  /// A case of its own: a new session, the good script, no requests, no log, no files.
  void Fresh() {
    // remove_all also takes the directories that some tests create under a file's name.
    for (const fs::path& file : Files::List(dir.Path())) fs::remove_all(file);
    NextStart();
  }
  void TearDown() override {
    GameServerTest::TearDown();
    // The data folder is a global setting, so it is cleared before `dir` is removed with the
    // fixture.
    Files::SetDataDir({});
  }

  /// Runs the login to its end; false when it did not end in time.
  bool RunLogin(std::chrono::milliseconds timeout = TestSupport::kPatience) {
    // The handle outlives the coroutine's run, so its end is seen from outside, whether the login
    // succeeded or gave up.
    RoutineHandle h = host->StartCoroutine(login->Login());
    return Pump([&] { return !h.IsRunning(); }, timeout);
  }

  /// The game times of one login's account requests.
  struct Attempts {
    float started = 0;  ///< the login began
    std::vector<float> posted;
    // Takes a time for every "Get Response", whichever request it belongs to. A test that compares
    // its size with `posted` therefore also proves that no other request was answered.
    std::vector<float> answered;
    float ended = 0;  ///< the login ended
  };
  /// Runs the login to its end with every request to `key` (whose post logs `posted`) answered
  /// `answerAfter` seconds of game time after it was posted, however long the machine takes over
  /// it: `held` holds each reply back until then, and game time stands still while any other
  /// request, or a reply let go, is on its way. A reply that never ends (`repliesEnd` false) keeps
  /// coming once let go while game time goes on, as it does for one held. False when the login did
  /// not end.
  bool RunLoginAnsweringAfter(const char* key, const char* posted, float answerAfter, TestSupport::HeldReply& held,
                              Attempts& seen, bool repliesEnd = true) {
    // Replaces the scripted reply for this key only; the other requests of the login are answered
    // at once.
    server.On(key, held.Handler());
    // The callback refers to `seen`, `posted` and locals of this call, so it must be unsubscribed
    // before the function returns.
    int id = Debug::Subscribe([&](const LogEntry& e) {
      if (e.message == posted) seen.posted.push_back(Time::time());
      if (e.message == "Get Response") seen.answered.push_back(Time::time());
    });
    seen.started = Time::time();
    RoutineHandle h = host->StartCoroutine(login->Login());
    // How many replies were let go, and so also the index in `posted` of the next one due.
    size_t released = 0;
    // A limit in real time. Game time may stand still for as long as a request is on its way, so
    // it could not end a stuck run.
    const auto until = std::chrono::steady_clock::now() + TestSupport::kPatience;
    while (h.IsRunning() && std::chrono::steady_clock::now() < until) {
      // Adding up steps of 1/60 leaves small rounding errors; without the tolerance a reply due on
      // this frame could slip to the next one.
      if (released < seen.posted.size() && Time::time() - seen.posted[released] >= answerAfter - 1e-4f) {
        held.ReleaseOne();
        ++released;
      }
      const int waiting = Http::ActiveCount();
      // Requests under way beyond those deliberately held mean that the network is at work. With
      // two posted and one let go, one active request is the held one and time runs. Once that is
      // let go too, 1 > 0 and time stops until its reply is in. An endless reply stays counted as
      // held, or time would never move again.
      const bool notHeld = waiting > int(seen.posted.size() - (repliesEnd ? released : 0));
      // A step of zero still runs a frame, so replies are taken in without the game's clock
      // moving.
      Application::Step(notHeld ? 0.f : 1.f / 60);
      // Gives the server's side real time to work while frames would otherwise spin. With nothing
      // under way the frames run as fast as they can.
      if (waiting) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    seen.ended = Time::time();
    Debug::Unsubscribe(id);
    return !h.IsRunning();
  }
  /// The same for the account requests.
  bool RunLoginAnsweringAfter(float answerAfter, TestSupport::FakeReply reply, Attempts& seen) {
    // Lives until the run is over, since the server's handler for the key comes from it.
    TestSupport::HeldReply held(std::move(reply));
    return RunLoginAnsweringAfter("UserCreate", "API: Create user", answerAfter, held, seen);
  }

  std::vector<std::string> Keys() const {
    std::vector<std::string> out;
    // Drops the leading '/' of the path, which leaves the key that the replies are scripted under.
    for (const auto& r : server.Requests()) out.push_back(r.path.substr(1));
    return out;
  }

  bool LogHas(const std::string& text) const {
    // Matches a whole message. LogMentions is the one to use for a part of a message, such as the
    // token.
    for (const auto& e : logs)
      if (e.message == text) return true;
    return false;
  }

  TestSupport::TempDir dir;
  GameData* data = nullptr;
  Host* host = nullptr;
  LoadUser* login = nullptr;
};

}  // namespace

TEST_F(LoginTest, NewDeviceCreatesLogsInUploadsRefreshesAndLoadsInThatOrder) {
  Files::WriteText(dir / "Upload_1.txt", "first old log\n");
  Files::WriteText(dir / "Upload_2.txt", "second old log\n");
  // No Log.txt exists yet, so opening it moves nothing aside and the two uploads above stay the
  // only old logs.
  auto log = Game::LogFile::Open(dir.Path());  // the session's own log, which must never see the token
  ASSERT_TRUE(RunLogin());

  // The order follows from what each step needs: the login takes the credentials from UserCreate,
  // and the uploads need the token from UserLogin. There is one UserLog for each of the two old
  // logs.
  EXPECT_EQ(Keys(), (std::vector<std::string>{"UserCreate", "UserLogin", "UserLog", "UserLog", "GameConfig", "UserLoad"}));
  auto logins = server.RequestsFor("UserLogin");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].Field("UID"), "u-1");
  EXPECT_EQ(logins[0].Field("Access"), "a-1");

  Engine::FileWriter::Flush();  // saves land on the file writer's thread
  // The account.
  EXPECT_EQ(Files::ReadText(dir / "user.dat"), R"({"uid":"u-1","access":"a-1"})");
  EXPECT_EQ(login->path, (dir / "user.dat").string());
  EXPECT_TRUE(login->isNewPlayer);
  EXPECT_TRUE(data->FirstGame);
  EXPECT_EQ(data->user.uid, "u-1");
  EXPECT_EQ(data->token, "tok-SECRET-77");
  EXPECT_TRUE(LogHas("Login as:u-1"));
  EXPECT_TRUE(LogHas("Version: 22"));
  EXPECT_TRUE(LogHas("before login"));

  // The old logs went up and are gone.
  EXPECT_FALSE(Files::Exists(dir / "Upload_1.txt"));
  EXPECT_FALSE(Files::Exists(dir / "Upload_2.txt"));

  // The player record, and its cache holding the whole reply.
  EXPECT_EQ(data->player.soul, 4321);
  EXPECT_EQ(data->player.skill, Game::HeroSkill::ChainLock);
  auto cipher = Files::ReadText(dir / "game.dat");
  ASSERT_TRUE(cipher);
  auto plain = Game::PlayerData::Decrypt(*cipher);
  ASSERT_TRUE(plain);
  // Compared as parsed values, so the cache may order its keys otherwise than the server did.
  auto cached = Json::Parse(*plain);
  ASSERT_TRUE(cached);
  EXPECT_EQ((*cached)["Result"], "Accepted");
  EXPECT_EQ((*cached)["UTC"], "1700000000");
  EXPECT_EQ((*cached)["Save"], *Json::Parse(kSave));
  EXPECT_EQ((*cached)["Config"], *Json::Parse(kConfig));
  EXPECT_EQ((*cached)["Record"]["StageA"]["Enter"], 5);
  EXPECT_EQ((*cached)["Record"]["StageA"]["Win"], 1);

  // The token is in no log message and not in the log file.
  EXPECT_FALSE(LogMentions("tok-SECRET-77"));
  auto file = Files::ReadText(dir / "Log.txt");
  ASSERT_TRUE(file);
  // The in-memory check above cannot see lines written to the file by another way, so the file is
  // searched as well. The "Login as" line proves that this log did record the login.
  EXPECT_EQ(file->find("tok-SECRET-77"), std::string::npos);
  EXPECT_NE(file->find("Login as:u-1"), std::string::npos);
}

TEST_F(LoginTest, EachOldLogGoesUpByPutAndOnlyAcceptedOnesAreDeleted) {
  Files::WriteText(dir / "Upload_1.txt", "accepted log\n");
  Files::WriteText(dir / "Upload_2.txt", "refused log\n");
  Files::WriteText(dir / "Upload_3.txt", "accepted too\n");
  // An account on the device skips UserCreate, which leaves the uploads right after the login.
  UserFile::Write(dir / "user.dat", {"u-1", "a-1"});
  // Decides by the body, so the refusal hits the second log whatever order the uploads arrive in.
  server.On("UserLog", [this](const TestSupport::RecordedRequest& r) {
    if (r.body == "refused log\n") return TestSupport::FakeReply::Json(R"({"Result":"Refused"})");
    return TestSupport::FakeReply::Json(server.Accepted());
  });
  ASSERT_TRUE(RunLogin());

  auto puts = server.RequestsFor("UserLog");
  ASSERT_EQ(puts.size(), 3u);
  // The files were made a moment ago, so their creation day is today.
  std::string today = DateTime::FormatLocal(DateTime::Now(), "yyyyMMdd");
  const char* bodies[] = {"accepted log\n", "refused log\n", "accepted too\n"};
  for (size_t i = 0; i < puts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(puts[i].method, "PUT");
    EXPECT_EQ(puts[i].body, bodies[i]) << "one file at a time, in name order";
    EXPECT_EQ(puts[i].Header("Token"), "tok-SECRET-77");
    EXPECT_EQ(puts[i].Header("LogDate"), today) << "the file's creation day";
    EXPECT_EQ(puts[i].Header("Reason"), "");
  }
  EXPECT_FALSE(Files::Exists(dir / "Upload_1.txt"));
  // Only an accepted upload deletes its file. A refusal leaves it without stopping the ones behind
  // it.
  EXPECT_EQ(Files::ReadText(dir / "Upload_2.txt"), "refused log\n") << "kept for the next start";
  EXPECT_FALSE(Files::Exists(dir / "Upload_3.txt")) << "a refusal answers at once: the next log goes";
}

TEST_F(LoginTest, TheFirstOldLogThatFailsEndsTheUploadAndTheNextLoginSendsItAndTheRest) {
  // The second of four old logs gets no usable reply (after a refusal the next log goes: the test
  // above); a server that does not answer is given a short time-out.
  struct Case {
    const char* what;
    TestSupport::FakeReply reply;
    bool timesOut;
  };
  // An acceptance that comes too late: if the login waited for it, the log would be deleted and
  // the next one sent, and the checks below would fail.
  auto late = [] {
    TestSupport::FakeReply reply = TestSupport::FakeReply::Json(R"({"Result":"Accepted"})");
    reply.delay = std::chrono::seconds(5);  // well after the time-out; cut short when the server stops
    return reply;
  };
  // The headers and the first bytes arrive, so there is an answer, but it never completes.
  auto trickling = [] {
    TestSupport::FakeReply reply = TestSupport::FakeReply::Json("{ ");
    reply.endless = true;
    return reply;
  };
  const Case cases[] = {
      {"a server error", TestSupport::FakeReply::Json("<html>down</html>", 503), false},
      {"no answer", late(), true},
      {"a reply that never ends", trickling(), true},
  };
  const std::vector<std::string> texts = {"log 1\n", "log 2\n", "log 3\n", "log 4\n"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    UserFile::Write(dir / "user.dat", {"u-1", "a-1"});
    for (size_t i = 0; i < texts.size(); ++i) Files::WriteText(dir / ("Upload_" + std::to_string(i + 1) + ".txt"), texts[i]);
    // The case is captured by reference; this handler is replaced for the next start below, before
    // the case goes out of scope.
    server.On("UserLog", [this, &c](const TestSupport::RecordedRequest& r) {
      return r.body == "log 2\n" ? c.reply : TestSupport::FakeReply::Json(server.Accepted());
    });
    int sent = 0;
    int id = Debug::Subscribe([&](const LogEntry& e) {
      // The count goes up at each upload message and stops at nothing else. Only the second
      // upload, and only in a case meant to time out, gets past this line.
      if (e.message != "API: UserLog" || ++sent != 2 || !c.timesOut) return;
      // The request was made just now and is sent from the next frame on.
      auto* put = Morvanta::APIs::API::Share()->transform()->children().back()->GetComponent<Game::APIs::UserLog::Request>();
      // The newest request is the last child of the API's object. The assertion returns from this
      // callback only, not from the test.
      ASSERT_NE(put, nullptr);
      put->request.options.timeoutSeconds = 0.3f;
    });
    const bool ended = RunLogin();
    Debug::Unsubscribe(id);
    ASSERT_TRUE(ended);

    // Log 1 was taken and log 2 failed, so two uploads are seen; logs 3 and 4 are not tried in
    // this session.
    EXPECT_EQ(Keys(), (std::vector<std::string>{"UserLogin", "UserLog", "UserLog", "GameConfig", "UserLoad"}))
        << "one upload at a time, none after the failed one, and the login goes on";
    EXPECT_TRUE(data->HasLogin());
    EXPECT_FALSE(Files::Exists(dir / "Upload_1.txt"));
    for (size_t i = 1; i < texts.size(); ++i)
      EXPECT_EQ(Files::ReadText(dir / ("Upload_" + std::to_string(i + 1) + ".txt")), texts[i]) << "kept";

    SCOPED_TRACE("the next start, with a server that takes every log");
    NextStart();
    // Needed because NextStart() does not script UserLog: the handler above would fail log 2
    // again.
    server.Reply("UserLog", server.Accepted());
    ASSERT_TRUE(RunLogin());
    auto puts = server.RequestsFor("UserLog");
    ASSERT_EQ(puts.size(), 3u);
    // Log 1 is already gone, so the first upload of this start is texts[1].
    for (size_t i = 0; i < puts.size(); ++i) EXPECT_EQ(puts[i].body, texts[i + 1]) << "in name order";
    EXPECT_TRUE(Files::List(dir.Path(), "Upload").empty());
  }
}

TEST_F(LoginTest, OldLogsHoldTheLoginForOneTimeOutInAllHoweverSlowlyTheServerAnswers) {
  // Ten old logs and a server that answers each one 8 s of game time after it was posted, or
  // from 1 s after it starts a reply that trickles on and never ends: the upload stops at one
  // request's time-out from its start, and the login goes on. The transfers have no time-out of
  // their own here, so only the upload's bound, on the game's clock, ends the wait, however slowly
  // the machine runs the frames.
  struct Case {
    const char* what;
    TestSupport::FakeReply reply;
    float answerAfter;
    size_t sent;      // logs posted before the time-out: at 0, 8, 16 and 24 s
    size_t accepted;  // logs the server has in the end, the one under way at the time-out too
    bool replyEnds;
  };
  // The body begins with two characters and keeps growing, one piece every 20 ms of real time,
  // until the server is stopped or the transfer is dropped.
  TestSupport::FakeReply trickling = TestSupport::FakeReply::Json("{ ");
  trickling.endless = true;
  trickling.pace = std::chrono::milliseconds(20);
  const Case cases[] = {
      {"accepted late", TestSupport::FakeReply::Json(server.Accepted()), 8, 4, 4, true},
      {"refused late", TestSupport::FakeReply::Json(R"({"Result":"Refused"})"), 8, 4, 0, true},
      {"a reply that trickles without end", trickling, 1, 1, 0, false},
  };
  // The counts in the table fit a limit above 24 s and no more than 32 s: with 8 s for each
  // answer, a fifth log would be posted at 32 s.
  const float timeOut = Morvanta::APIs::API::kTimeoutSeconds;
  const float frame = 1.f / 60;
  auto text = [](size_t i) { return "log " + std::to_string(i) + "\n"; };
  auto name = [](size_t i) { return "Upload_" + std::to_string(i) + ".txt"; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    UserFile::Write(dir / "user.dat", {"u-1", "a-1"});
    for (size_t i = 1; i <= 10; ++i) Files::WriteText(dir / name(i), text(i));
    // One holder for each case, used for the uploads alone.
    TestSupport::HeldReply held(c.reply);
    int id = Debug::Subscribe([&](const LogEntry& e) {
      if (e.message != "API: UserLog") return;
      // The request was made just now and is sent from the next frame on.
      auto* put = Morvanta::APIs::API::Share()->transform()->children().back()->GetComponent<Game::APIs::UserLog::Request>();
      ASSERT_NE(put, nullptr);
      // Zero turns the transfer's own limit off; a real-time limit could otherwise end the upload
      // first on a slow machine.
      put->request.options.timeoutSeconds = 0;
    });
    Attempts seen;
    const bool ended = RunLoginAnsweringAfter("UserLog", "API: UserLog", c.answerAfter, held, seen, c.replyEnds);
    Debug::Unsubscribe(id);
    ASSERT_TRUE(ended);

    // In the trickling case the first log never completes, so only one is posted although nine
    // more wait.
    ASSERT_EQ(seen.posted.size(), c.sent);
    // Measured from the first post, not from the start of the login. One frame is allowed because
    // the clock moves in steps of 1/60 s.
    EXPECT_GE(seen.ended - seen.posted[0], timeOut - frame) << "every log under way was waited for up to then";
    // A limit for each log would show here: the fourth is posted at 24 s and would get a full
    // time-out of its own after that. The half second leaves room for the two requests that
    // follow.
    EXPECT_LT(seen.ended - seen.posted[0], timeOut + 0.5f) << "one time-out in all, not one a log";
    std::vector<std::string> keys = {"UserLogin"};
    keys.insert(keys.end(), c.sent, "UserLog");
    keys.insert(keys.end(), {"GameConfig", "UserLoad"});
    EXPECT_EQ(Keys(), keys) << "one upload at a time, then the login goes on";
    EXPECT_TRUE(data->HasLogin());
    // The server has seen as many uploads as were posted, so the one cut off by the bound did
    // leave the game.
    EXPECT_EQ(held.Arrived(), int(c.sent)) << "the last one is still on its way";
    if (!c.replyEnds) {
      // The loop keeps the last upload found among the API's children, which is the newest one.
      const Game::APIs::UserLog::Request* put = nullptr;
      for (const Transform* child : Morvanta::APIs::API::Share()->transform()->children())
        if (auto* request = child->gameObject()->GetComponent<Game::APIs::UserLog::Request>()) put = request;
      ASSERT_TRUE(put && put->request.Sent() && !put->request.Done()) << "the upload is still on its way";
      // The reply starts with the two characters "{ ", so eight or more show that it went on
      // arriving.
      EXPECT_GE(put->request.transfer->Text().size(), 8u) << "its reply kept coming while the login waited";
    }

    // Only in the first case does the server accept what was posted. Three logs are deleted by
    // then and the fourth is still under way.
    if (c.accepted) {
      SCOPED_TRACE("a second login while the last upload is still on its way");
      // For the logs 5 to 10. The fourth keeps the handler it was posted under, so its reply stays
      // held during the second login.
      server.Reply("UserLog", server.Accepted());
      ASSERT_TRUE(RunLogin());
      // Let go only after the second login is over. If that login had sent log 4 again, its text
      // would be in the requests twice.
      held.Release();
      ASSERT_TRUE(Pump([&] { return Http::ActiveCount() == 0; }));
      // Multisets keep duplicates, so a log sent twice fails as surely as one left out. The
      // requests of both logins are counted, as nothing cleared them in between.
      std::multiset<std::string> bodies, each;
      for (const auto& put : server.RequestsFor("UserLog")) bodies.insert(put.body);
      for (size_t i = 1; i <= 10; ++i) each.insert(text(i));
      EXPECT_EQ(bodies, each) << "every log once";
      // The login that posted log 4 had stopped waiting for it, yet its late acceptance still has
      // to delete the file.
      EXPECT_TRUE(Files::List(dir.Path(), "Upload").empty()) << "the cut upload's acceptance took its log too";
    } else {
      held.Release();
      // Neither a refusal nor an unfinished reply is an acceptance, so even the logs that were
      // posted keep their files.
      for (size_t i = 1; i <= 10; ++i) EXPECT_EQ(Files::ReadText(dir / name(i)), text(i)) << "kept for the next start";
    }
  }
}

TEST_F(LoginTest, RefusedLoginEndsWithoutSessionAndUploadsNothing) {
  UserFile::Write(dir / "user.dat", {"u-9", "a-9"});
  Files::WriteText(dir / "Upload_1.txt", "old\n");
  server.Reply("UserLogin", R"({"Result":"Refused"})");
  ASSERT_TRUE(RunLogin());
  // One request and no more: without a token there is nothing to upload, configure or load with,
  // and a refusal is not asked again within the same login.
  EXPECT_EQ(Keys(), (std::vector<std::string>{"UserLogin"}));
  EXPECT_EQ(data->user.uid, "u-9") << "read from user.dat";
  EXPECT_TRUE(data->token.empty());
  EXPECT_FALSE(login->isNewPlayer);
  EXPECT_TRUE(Files::Exists(dir / "Upload_1.txt"));
  // No record was received, so no cache is created.
  EXPECT_FALSE(Files::Exists(dir / "game.dat"));
}

TEST_F(LoginTest, AnAccountInMemoryIsNotReadFromTheFileAgain) {
  UserFile::Write(dir / "user.dat", {"from-file", "x"});
  // Set before the login, with other credentials than the file's, so the request shows which of
  // the two was used.
  data->user = {"in-memory", "y"};
  ASSERT_TRUE(RunLogin());
  auto logins = server.RequestsFor("UserLogin");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].Field("UID"), "in-memory");
  // The file is not brought in line with the memory either; it keeps the account it had.
  EXPECT_EQ(Files::ReadText(dir / "user.dat"), R"({"uid":"from-file","access":"x"})");
}

TEST_F(LoginTest, TheLogsOfTwelveOfflineStartsAllGoUpAtTheNextLogin) {
  // Opening moves the log of the pass before aside, so 12 starts leave 11 uploads. The last
  // session stays in Log.txt and is not uploaded.
  for (int session = 1; session <= 12; ++session) {
    auto log = Game::LogFile::Open(dir.Path());  // a start without a server: nothing is sent
    log->Write("offline session " + std::to_string(session));
  }
  ASSERT_EQ(Files::List(dir.Path(), "Upload_").size(), 11u);
  UserFile::Write(dir / "user.dat", {"u-1", "a-1"});
  ASSERT_TRUE(RunLogin());

  auto puts = server.RequestsFor("UserLog");
  ASSERT_EQ(puts.size(), 11u);
  for (int session = 1; session <= 11; ++session) {
    // The "] " that ends the stamp and the line break fence the number in: without the line break,
    // "session 1" would also match sessions 10 and 11.
    const std::string text = "] offline session " + std::to_string(session) + "\n";
    EXPECT_EQ(std::count_if(puts.begin(), puts.end(),
                            [&](const auto& put) { return put.body.find(text) != std::string::npos; }),
              1)
        << "session " << session << " went up once";
  }
  EXPECT_TRUE(Files::List(dir.Path(), "Upload_").empty()) << "each accepted log is deleted";
}

TEST_F(LoginTest, TheUploadSendsOnlyRegularFilesAndFollowsNoLink) {
  TestSupport::TempDir outside;
  Files::WriteText(outside / "secret.txt", "not a log of the game\n");
  Files::WriteText(dir / "Upload_1.txt", "an old log\n");
  // Three names that fit the upload pattern but are no regular files: a link to a real file, a
  // link to nothing and a directory. The first would send a text from outside the folder if links
  // were followed.
  fs::create_symlink(outside / "secret.txt", dir / "Upload_7.txt");
  fs::create_symlink(outside / "gone.txt", dir / "Upload_8.txt");
  fs::create_directories(dir / "Upload_9.txt");
  UserFile::Write(dir / "user.dat", {"u-1", "a-1"});
  ASSERT_TRUE(RunLogin());

  auto puts = server.RequestsFor("UserLog");
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0].body, "an old log\n");
  // The real log is sent and deleted as usual, so the odd entries do not stop the upload.
  EXPECT_FALSE(Files::Exists(dir / "Upload_1.txt"));
  for (const char* name : {"Upload_7.txt", "Upload_8.txt"})
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / name))) << name << " is left where it is";
  EXPECT_TRUE(fs::is_directory(dir / "Upload_9.txt"));
  EXPECT_EQ(Files::ReadText(outside / "secret.txt"), "not a log of the game\n");
}

TEST_F(LoginTest, AnAccountFileAnotherGameWroteMeanwhileIsKeptAndItsAccountUsed) {
  // Two first starts on one new folder: while this game waits for its new account, the other
  // game gets its own and writes it to user.dat first.
  auto log = Game::LogFile::Open(dir.Path());
  const fs::path file = dir / "user.dat";
  const std::string made = server.Accepted(R"("UID":"u-1","Access":"a-1")");
  // Writes the other game's file before the reply goes out, so it is there by the time this game
  // learns of its own account. Path and reply are captured by value because the handler is kept by
  // the server.
  server.On("UserCreate", [file, made](const TestSupport::RecordedRequest&) {
    UserFile::Write(file, {"u-other", "a-other"});
    return TestSupport::FakeReply::Json(made);
  });
  // Names the other account, as a server would for the credentials that this login is expected to
  // send.
  server.Reply("UserLogin", server.Accepted(R"("UID":"u-other","Token":"tok-1")"));
  ASSERT_TRUE(RunLogin());
  // The new account is saved off the frame, so a save that would overwrite the file has to be
  // finished before the file is read.
  Engine::FileWriter::Flush();

  EXPECT_EQ(Files::ReadText(file), R"({"uid":"u-other","access":"a-other"})") << "the file found is kept";
  EXPECT_EQ(data->user.uid, "u-other");
  EXPECT_EQ(data->user.access, "a-other");
  auto logins = server.RequestsFor("UserLogin");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].Field("UID"), "u-other") << "both games play on the account that the file names";
  EXPECT_EQ(logins[0].Field("Access"), "a-other");
  EXPECT_TRUE(LogHas("Login as:u-other"));
  const std::string says = "Another game on this folder kept its new account u-other in '" + file.string() +
                           "' first: this session uses it, and the account u-1 made by this start stays unused";
  EXPECT_TRUE(LogHas(says));
  EXPECT_NE(Files::ReadText(dir / "Log.txt").value_or("").find(says), std::string::npos);
  // This is not a failed save: the folder works and the session has an account that is kept, so
  // that other message would be misleading.
  EXPECT_FALSE(LogMentions("could not be kept"));
}

TEST_F(LoginTest, ABrokenAccountFileIsReplacedOnlyByANewAccount) {
  Files::WriteText(dir / "user.dat", R"({"uid":"u-1","acc)");
  server.Reply("UserCreate", R"({"Result":"Refused"})");
  RoutineHandle h = host->StartCoroutine(login->Login());
  // Waits for the first answer only, which stops the test between the refusal and the next
  // attempt.
  ASSERT_TRUE(Pump([&] { return LogHas("Get Response"); })) << "the first request was refused";
  ASSERT_TRUE(h.IsRunning()) << "it asks again in a second";
  // Had the refusal queued a save, it would be on disk after this and the next check would see it.
  Engine::FileWriter::Flush();  // saves land on the file writer's thread
  EXPECT_EQ(Files::ReadText(dir / "user.dat"), R"({"uid":"u-1","acc)") << "a refusal writes nothing";

  // Changed while the same coroutine waits out its delay, so its next attempt is the one that gets
  // the account.
  server.Reply("UserCreate", server.Accepted(R"("UID":"u-2","Access":"a-2")"));
  ASSERT_TRUE(Pump([&] { return !h.IsRunning(); }));
  Engine::FileWriter::Flush();  // saves land on the file writer's thread
  EXPECT_EQ(Files::ReadText(dir / "user.dat"), R"({"uid":"u-2","access":"a-2"})");
}

TEST_F(LoginTest, AnAccountFileThatCannotBeReadKeepsTheSessionWithoutAccountUntilTheNextStart) {
  // A directory under the file's name exists for the game but gives no text, which differs from a
  // broken file: a new account may replace that one, but not this.
  fs::create_directories(dir / "user.dat");  // exists, cannot be read (root reads any plain file)
  ASSERT_TRUE(RunLogin());
  // The same components and GameData are used again, so what the first attempt found out is still
  // known.
  ASSERT_TRUE(RunLogin()) << "the connectivity watcher's next attempt";
  EXPECT_EQ(server.RequestCount(), 0u) << "no account is made over it, no login without one";
  EXPECT_FALSE(data->IsUserExist());
  EXPECT_TRUE(data->accountUnreadable);
  EXPECT_TRUE(fs::is_directory(dir / "user.dat"));
  int said = 0;
  // A bool adds 0 or 1, so this counts the matching errors.
  for (const auto& e : logs) said += e.type == LogType::Error && e.message.find("exists but cannot be read") != std::string::npos;
  EXPECT_EQ(said, 1) << "said once, not at every attempt";
}

TEST_F(LoginTest, ANewAccountThatCannotBeKeptIsSaidInTheLogAndServesTheSession) {
  auto log = Game::LogFile::Open(dir.Path());
  // The data folder takes no new files (read-only), but the log that is already open still works.
  Files::SetBeforeReplaceHook([](const fs::path&) { return false; });
  bool ended = RunLogin();
  // Must come before the hook is taken away: a save still queued at that point would succeed and
  // leave a user.dat.
  Engine::FileWriter::Flush();  // the account is saved off the frame; its outcome comes back here
  Files::SetBeforeReplaceHook(nullptr);
  ASSERT_TRUE(ended);
  EXPECT_FALSE(Files::Exists(dir / "user.dat"));
  // The failed save does not make the login ask for another account.
  EXPECT_EQ(server.RequestsFor("UserCreate").size(), 1u);
  EXPECT_TRUE(data->HasLogin()) << "this session plays with the new account";
  const std::string says = "The new account u-1 could not be kept: '" + (dir / "user.dat").string() + "' cannot be written";
  EXPECT_TRUE(LogMentions(says));
  EXPECT_NE(Files::ReadText(dir / "Log.txt").value_or("").find(says), std::string::npos);
}

TEST_F(LoginTest, ABrokenCacheStaysUntilAnAcceptedRecordReplacesIt) {
  UserFile::Write(dir / "user.dat", {"u-1", "a-1"});
  // No readable cache, yet worth keeping: only a record that the server accepted may take its
  // place.
  Files::WriteText(dir / "game.dat", "truncated ciph");
  server.Reply("UserLoad", R"({"Result":"Refused"})");
  ASSERT_TRUE(RunLogin());
  Engine::FileWriter::Flush();  // saves land on the file writer's thread
  EXPECT_EQ(Files::ReadText(dir / "game.dat"), "truncated ciph") << "a refused record writes nothing";

  // Ends the session in memory, so that the second run goes through UserLogin again. The account
  // stays and is not asked for anew.
  data->token.clear();
  // Neither "Record" nor "Config" is in this reply; the save alone is enough for it to count as a
  // player record.
  server.Reply("UserLoad", server.Accepted(std::string(R"("Save":)") + kSave));
  ASSERT_TRUE(RunLogin());
  Engine::FileWriter::Flush();  // saves land on the file writer's thread
  auto plain = Game::PlayerData::Decrypt(Files::ReadText(dir / "game.dat").value_or(""));
  ASSERT_TRUE(plain);
  EXPECT_EQ((*Json::Parse(*plain))["Save"], *Json::Parse(kSave));
}

TEST_F(LoginTest, APlayerRecordNestedTooDeeplyIsAFailedReply) {
  UserFile::Write(dir / "user.dat", {"u-1", "a-1"});
  std::string config;
  // Built in a loop, so 100,000 levels cost the test no stack. The "Save" before it is good, so
  // the soul count would be 4321 if the reply were read in part.
  for (int i = 0; i < 100000; ++i) config += R"({"volume_Bgm":)";
  config += "0" + std::string(100000, '}');
  server.Reply("UserLoad", server.Accepted(std::string(R"("Save":)") + kSave + R"(,"Config":)" + config));
  ASSERT_TRUE(RunLogin());
  // The reply counts as failed, and a failed record is not asked for a second time in the same
  // login.
  EXPECT_EQ(server.RequestsFor("UserLoad").size(), 1u);
  EXPECT_EQ(data->player.soul, 0) << "the record is not read";
  EXPECT_FALSE(Files::Exists(dir / "game.dat")) << "nor cached";
}

TEST_F(LoginTest, AnAccountTheServerWillNotMakeIsAskedForASecondApartForFiveSecondsThenLeft) {
  // Each attempt begins a second after the reply before it, and none begins later than five
  // seconds after the first: with replies that come at once that is five attempts; with replies
  // that take 1.2 s each, three (at 0, 2.2 and 4.4 s), and the last reply comes after the five
  // seconds.
  const float frame = 1.f / 60;
  // Works on the recorded times alone. The count is asserted first, because the loop and back()
  // rely on the two lists being equally long and not empty.
  auto expectAttempts = [&](const Attempts& seen, float answerAfter, size_t count) {
    ASSERT_EQ(seen.posted.size(), count);
    ASSERT_EQ(seen.answered.size(), count) << "every attempt was answered before the login ended";
    EXPECT_NEAR(seen.posted[0], seen.started, frame) << "the first attempt at once";
    for (size_t i = 0; i < count; ++i) {
      SCOPED_TRACE("attempt " + std::to_string(i));
      // A held reply is let go at a frame's start and read in a later one, hence the frame of
      // tolerance and a little more for rounding.
      EXPECT_NEAR(seen.answered[i] - seen.posted[i], answerAfter, frame + 1e-4f);
      if (i > 0) {
        // The pause runs from the reply before, not from the post before, so a slow server makes
        // the attempts rarer.
        EXPECT_NEAR(seen.posted[i] - seen.answered[i - 1], login->createRetryDelay, 1.5f * frame);
      }
      EXPECT_LE(seen.posted[i] - seen.posted[0], login->createTimeLimit) << "begun within the five seconds";
    }
    // With replies after 1.2 s the posts are at 0, 2.2 and 4.4 s and the last reply at 5.6 s.
    // Another attempt could begin at 6.6 s, which is past the limit.
    EXPECT_GT(seen.answered.back() - seen.posted[0] + login->createRetryDelay, login->createTimeLimit)
        << "no further attempt fitted";
    // Once no attempt fits any more, the login ends without waiting out another delay.
    EXPECT_NEAR(seen.ended, seen.answered.back(), 1.5f * frame) << "it gave up at the last reply";
  };
  // No account is an outcome of its own: it differs from an absent server in `noServer`, and it
  // must leave neither a new-player mark nor a file.
  auto expectLeftWithoutAccount = [&] {
    EXPECT_TRUE(LogHas("the server made no account: going on without one"));
    EXPECT_FALSE(login->noServer) << "the server answered";
    EXPECT_FALSE(data->IsUserExist());
    EXPECT_FALSE(data->HasLogin());
    EXPECT_FALSE(login->isNewPlayer);
    EXPECT_FALSE(data->FirstGame);
    EXPECT_TRUE(server.RequestsFor("UserLogin").empty());
    EXPECT_FALSE(Files::Exists(dir / "user.dat"));
  };

  // Whatever the server answers, short of an account: an accepted reply without both credentials
  // is no account either.
  TestSupport::FakeReply half = TestSupport::FakeReply::Json(R"({"Result":"Accepted","UID":"u-1","Acc)");
  // More is announced than is sent, so the body breaks off before it is complete.
  half.announcedLength = 300;
  // Covers refusals, accepted replies with a credential missing, empty or null, a server error, a
  // body without content, a redirect and a cut reply. They have to look the same to the retry
  // loop.
  const TestSupport::FakeReply replies[] = {
      TestSupport::FakeReply::Json(R"({"Result":"Refused"})"),
      TestSupport::FakeReply::Json(server.Accepted()),
      TestSupport::FakeReply::Json(server.Accepted(R"("UID":"u-1")")),
      TestSupport::FakeReply::Json(server.Accepted(R"("UID":"","Access":"a-1")")),
      TestSupport::FakeReply::Json(server.Accepted(R"("UID":"u-1","Access":null)")),
      TestSupport::FakeReply::Json("<html>Service Unavailable</html>", 503),
      TestSupport::FakeReply::Json(""),
      TestSupport::FakeReply::Redirect("http://127.0.0.1:1/"),
      half,
  };
  for (const TestSupport::FakeReply& reply : replies) {
    SCOPED_TRACE(std::to_string(reply.status) + " " + reply.body);
    Fresh();
    Attempts seen;
    // With zero seconds a reply is let go as soon as its post has been noticed, so the one-second
    // pauses are all that spaces the attempts.
    ASSERT_TRUE(RunLoginAnsweringAfter(0, reply, seen));
    expectAttempts(seen, 0, 5);
    expectLeftWithoutAccount();
  }

  SCOPED_TRACE("a slow server");
  Fresh();
  Attempts seen;
  // The 1.2 s run on the game's clock, so the number of attempts does not depend on the machine's
  // speed.
  ASSERT_TRUE(RunLoginAnsweringAfter(1.2f, TestSupport::FakeReply::Json(R"({"Result":"Refused"})"), seen));
  expectAttempts(seen, 1.2f, 3);
  EXPECT_GT(seen.ended - seen.started, login->createTimeLimit) << "the last reply came after the five seconds";
  expectLeftWithoutAccount();
}

// The account exists in these cases, so what fails is the session. A record that cannot be had
// counts as much as a refused login, because the game cannot go online without it.
TEST_F(LoginTest, ALoginOrARecordThatCannotBeHadEndsWithoutASession) {
  struct Case {
    const char* what;
    const char* key;
    std::string reply;
    int status;
  } cases[] = {
      {"login refused", "UserLogin", R"({"Result":"Refused"})", 200},
      {"login failing", "UserLogin", "Bad Gateway", 502},
      {"record refused", "UserLoad", R"({"Result":"Refused"})", 200},
      {"record failing", "UserLoad", "<html>down</html>", 503},
      {"record without the player's save", "UserLoad", server.Accepted(R"("Record":{})"), 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    UserFile::Write(dir / "user.dat", {"u-1", "a-1"});
    // Overrides one reply of the good script that Fresh() has just restored; the steps before it
    // still succeed.
    server.Reply(c.key, c.reply, c.status);
    ASSERT_TRUE(RunLogin());
    // In the UserLoad cases the login itself was accepted, so the session has to be given up again
    // after the record fails.
    EXPECT_FALSE(data->HasLogin()) << "the boot goes offline, the watcher logs in afresh";
    EXPECT_FALSE(login->noServer);
    // When the login fails the record is never asked for; when the record fails it was asked for
    // once, without a retry.
    EXPECT_EQ(server.RequestsFor("UserLoad").size(), std::string(c.key) == "UserLoad" ? 1u : 0u);
    EXPECT_EQ(LogHas("no player record from the server: going on offline"), std::string(c.key) == "UserLoad");
    EXPECT_EQ(data->user.uid, "u-1") << "the account stays";
  }
}

TEST_F(LoginTest, AServerThatIsNotThereIsMarkedSoThatTheBootAsksItNothingMore) {
  // The account request and the login request come at different points and report an absent server
  // with messages of their own, so both ways are run.
  for (bool hasAccount : {false, true}) {
    SCOPED_TRACE(hasAccount ? "login" : "new account");
    Fresh();
    if (hasAccount) UserFile::Write(dir / "user.dat", {"u-1", "a-1"});
    // An address on which nothing listens: the connection fails, unlike the server errors above,
    // where a reply does arrive.
    TestSupport::ClosedPort closed;
    Game::GameSettings away = server.Settings();
    away.server.baseUrl = closed.BaseUrl();
    // The login takes the server's address from GameData, so it can be switched for this session
    // alone and switched back below.
    data->apiSecret = away.server;
    ASSERT_TRUE(RunLogin());
    EXPECT_TRUE(login->noServer);
    EXPECT_TRUE(LogHas(hasAccount ? "no server to log in" : "no server to create an account"));
    EXPECT_FALSE(data->HasLogin());

    data->apiSecret = server.Settings().server;
    ASSERT_TRUE(RunLogin());
    // The mark belongs to the latest attempt. If it stayed set, the boot would go on avoiding a
    // server that has come back.
    EXPECT_FALSE(login->noServer) << "said anew by every login";
    EXPECT_TRUE(data->HasLogin());
  }
}

TEST_F(LoginTest, WithoutNetworkTheAccountAttemptWaitsForTheNetworkThenGivesUpUntilItIsBack) {
  Network::Force(NetworkReachability::NotReachable);
  RoutineHandle h = host->StartCoroutine(login->Login());
  // Still short of the limit on waiting for the network. Together with the next run it makes 6 s,
  // so the login has to give up between 4.5 and 6 s.
  test::HeadlessTest::RunFor(4.5f);
  EXPECT_TRUE(h.IsRunning()) << "the attempt waits for the network first";
  test::HeadlessTest::RunFor(1.5f);
  EXPECT_FALSE(h.IsRunning());
  // Giving up happens without a request, as the network never became reachable.
  EXPECT_EQ(server.RequestCount(), 0u);
  EXPECT_FALSE(data->IsUserExist());
  EXPECT_FALSE(data->HasLogin());

  Network::Force(NetworkReachability::ReachableViaLocalAreaNetwork);
  // The same LoadUser is started again, so the earlier failure must leave nothing behind that
  // blocks a later login.
  h = host->StartCoroutine(login->Login());
  ASSERT_TRUE(Pump([&] { return !h.IsRunning(); }));
  EXPECT_EQ(data->user.uid, "u-1");
  EXPECT_TRUE(data->HasLogin());
}

// ---- the connectivity watcher ------------------------------------------------------------------

namespace {

// Adds the watcher to the objects of a login. It runs by itself once frames pass, so its tests
// only change the network or the replies and wait; they do not start a login themselves.
class WatcherTest : public LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    watcher = GameObject::Create("Online")->AddComponent<Game::MainOnline>();
    // The watcher logs in through the same LoadUser, so it shares its GameData and the server's
    // script.
    watcher->loginScript = login;
    // The loop goes over the addresses of the fields, so the new objects are stored in the
    // fixture. They start hidden, so marks that show later were switched on by the watcher.
    for (auto* mark : {&textOffline, &dimSkill, &dimShop}) {
      *mark = GameObject::Create("Mark");
      (*mark)->SetActive(false);
    }
    watcher->textOffline = textOffline;
    watcher->dimSkill = dimSkill;
    watcher->dimShop = dimShop;
  }
  bool MarksShown() const { return textOffline->activeSelf() && dimSkill->activeSelf() && dimShop->activeSelf(); }
  // Not simply the opposite of MarksShown(): with only some of the marks active both are false, so
  // a half-done switch fails either check.
  bool MarksHidden() const { return !textOffline->activeSelf() && !dimSkill->activeSelf() && !dimShop->activeSelf(); }
  int Count(const std::string& text) const {
    // Compares whole messages. The number matters, since the tests prove that a change of state is
    // reported once.
    int n = 0;
    for (const auto& e : logs) n += e.message == text;
    return n;
  }

  Game::MainOnline* watcher = nullptr;
  GameObject* textOffline = nullptr;
  GameObject* dimSkill = nullptr;
  GameObject* dimShop = nullptr;
};

}  // namespace

TEST_F(WatcherTest, LosingTheNetworkGoesOfflineAndItsReturnLogsInAgain) {
  // An online session put together by hand: with an account and a token in memory, no login has to
  // run first.
  data->user = {"u-1", "a-1"};
  data->token = "tok-SECRET-77";
  data->Offline = false;
  Network::Force(NetworkReachability::NotReachable);
  Application::Step();  // the first frame checks at once
  EXPECT_TRUE(data->Offline);
  EXPECT_TRUE(MarksShown());
  EXPECT_EQ(Count("disconnected, go to offline mode"), 1);
  test::HeadlessTest::RunFor(7);
  // Several checks fall into these 7 s, and they find the game already offline.
  EXPECT_EQ(Count("disconnected, go to offline mode"), 1) << "said once, while the game was online";

  Network::Force(NetworkReachability::ReachableViaLocalAreaNetwork);
  float back = Time::time();
  ASSERT_TRUE(Pump([&] { return Count("got network, go login") == 1; }));
  // Game time from the network's return: three seconds between checks plus three frames of 1/60 s.
  EXPECT_LE(Time::time() - back, 3.05f) << "within one check";
  ASSERT_TRUE(Pump([&] { return !data->Offline; }));
  EXPECT_TRUE(MarksHidden());
  EXPECT_EQ(Count("got network, go login"), 1);
  // The token was kept while offline, so coming back needs only the player record.
  EXPECT_TRUE(server.RequestsFor("UserLogin").empty()) << "the session was still open";
  EXPECT_EQ(server.RequestsFor("UserLoad").size(), 1u);

  server.ClearRequests();
  test::HeadlessTest::RunFor(7);
  // The 7 s cover at least two more checks, so a watcher that loaded again at each check would be
  // caught.
  EXPECT_EQ(server.RequestCount(), 0u) << "online and reachable: nothing to do";
  EXPECT_FALSE(watcher->coLogin.IsRunning());
}

TEST_F(WatcherTest, AFailedReloginKeepsOfflineAndTriesAgainAtTheNextCheck) {
  data->user = {"u-1", "a-1"};
  server.Reply("UserLogin", R"({"Result":"Refused"})");
  // A new GameData starts offline, so the watcher has a reason to log in without any loss of the
  // network.
  ASSERT_TRUE(data->Offline);
  // Waits for the end of the coroutine too: when the request is seen, the refusal may not have
  // reached the game yet, and the checks below are about its effect.
  ASSERT_TRUE(Pump([&] { return server.RequestsFor("UserLogin").size() == 1 && !watcher->coLogin.IsRunning(); }));
  EXPECT_TRUE(data->Offline);
  EXPECT_TRUE(MarksShown());
  // The second request comes without any action by the test: the watcher's next check makes it.
  ASSERT_TRUE(Pump([&] { return server.RequestsFor("UserLogin").size() == 2; }));

  // Gives a token without a UID, which is enough for an account already in memory. Going online
  // also needs the record, which the script still supplies.
  server.Reply("UserLogin", server.Accepted(R"("Token":"tok-SECRET-77")"));
  ASSERT_TRUE(Pump([&] { return !data->Offline; }));
  EXPECT_TRUE(MarksHidden());
  EXPECT_EQ(data->token, "tok-SECRET-77");
}
