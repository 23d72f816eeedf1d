#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine_platform/TestHelpers.h"
#include "support/FakeHttpServer.h"

using Engine::Http;
using Engine::HttpFields;
using Engine::HttpOptions;
using Engine::HttpRequest;
using TestSupport::FakeHttpServer;
using TestSupport::FakeReply;
using namespace std::chrono_literals;

namespace {

// Drives Http::Poll the way frames do until the request is done (or a hung test's patience ran
// out); returns the longest single Poll.
std::chrono::microseconds RunFrames(const HttpRequest& request) {
  auto deadline = std::chrono::steady_clock::now() + TestSupport::kPatience;
  std::chrono::microseconds longest{0};
  while (!request.Done() && std::chrono::steady_clock::now() < deadline) {
    auto start = std::chrono::steady_clock::now();
    Http::Poll();
    longest = std::max(longest, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start));
    std::this_thread::sleep_for(1ms);
  }
  return longest;
}

// Polls frame by frame until `ready`; false when the request ended first or the patience ran out.
template <class Ready>
bool PollUntil(const HttpRequest& request, Ready ready) {
  auto deadline = std::chrono::steady_clock::now() + TestSupport::kPatience;
  while (!ready()) {
    if (request.Done() || std::chrono::steady_clock::now() >= deadline) return false;
    Http::Poll();
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

class HttpTest : public ::testing::Test {
 protected:
  FakeHttpServer server;
  TestSupport::LogCapture log;
};

TEST_F(HttpTest, FormPostArrivesInOrderWithTypeAndLength) {
  server.On("/UserLogin", FakeReply::Json(R"({"Result":"Accepted","UTC":"1700000000","Token":"t-1"})"));
  HttpFields fields = {{"Secret", "Qm9z+c1J1c2g="}, {"UID", "u 1&2"}, {"Access", "é€/?"}, {"Empty", ""}, {"UID", "again"}};
  auto request = Http::PostForm(server.Url("UserLogin?code=dev-UserLogin"), fields);
  EXPECT_FALSE(request->Done());  // nothing happens before the frame loop polls
  RunFrames(*request);

  ASSERT_TRUE(request->Done());
  EXPECT_EQ(request->Error(), "");
  EXPECT_EQ(request->Status(), 200);
  EXPECT_EQ(request->Text(), R"({"Result":"Accepted","UTC":"1700000000","Token":"t-1"})");
  EXPECT_EQ(Http::ActiveCount(), 0);

  ASSERT_EQ(server.RequestCount(), 1u);
  auto got = server.Requests()[0];
  EXPECT_EQ(got.method, "POST");
  EXPECT_EQ(got.path, "/UserLogin");
  EXPECT_EQ(got.query, "code=dev-UserLogin");
  EXPECT_EQ(got.form, fields);
  EXPECT_EQ(got.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(got.Header("Content-Length"), std::to_string(got.body.size()));
  EXPECT_FALSE(got.Header("Transfer-Encoding").has_value());
  EXPECT_EQ(got.body, Http::FormEncode(fields));
}

TEST_F(HttpTest, PutSendsHeadersInOrderIncludingEmptyOnesAndTheRawBody) {
  server.On("/UserLog", FakeReply::Json(R"({"Result":"Accepted"})"));
  std::string body("line one\n\0binary\xff tail", 22);
  HttpFields headers = {{"Token", "tok-9"}, {"LogDate", "20240131"}, {"Reason", ""}};
  auto request = Http::Put(server.Url("UserLog?code=x"), body, headers);
  RunFrames(*request);

  ASSERT_TRUE(request->Done());
  EXPECT_EQ(request->Error(), "");
  ASSERT_EQ(server.RequestCount(), 1u);
  auto got = server.Requests()[0];
  EXPECT_EQ(got.method, "PUT");
  EXPECT_EQ(got.body, body);
  EXPECT_EQ(got.Header("Content-Length"), std::to_string(body.size()));
  EXPECT_EQ(got.Header("Content-Type"), "application/octet-stream");
  EXPECT_FALSE(got.Header("Transfer-Encoding").has_value());
  EXPECT_FALSE(got.Header("Expect").has_value());

  // The game's headers arrive in the order given, the empty one as an empty header.
  TestSupport::NameValues ours;
  for (const auto& h : got.headers)
    if (h.first == "Token" || h.first == "LogDate" || h.first == "Reason") ours.push_back(h);
  EXPECT_EQ(ours, headers);
}

TEST_F(HttpTest, PutRefusesHeadersThatWouldInjectLines) {
  for (auto header : {HttpFields{{"Token", "a\r\nX-Admin: 1"}}, HttpFields{{"Bad Name", "x"}}, HttpFields{{"", "x"}},
                      HttpFields{{"A:B", "x"}}}) {
    auto request = Http::Put(server.Url("UserLog"), "body", header);
    EXPECT_TRUE(request->Done());
    EXPECT_FALSE(request->Error().empty());
  }
  EXPECT_EQ(Http::ActiveCount(), 0);
  EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(HttpTest, FailuresGiveAnErrorAndNeverHoldUpAFrame) {
  // The server holds its replies back until the test lets them go, so a poll that waited for the
  // server would be stuck in there: no frame is held up when polls go on returning, with the
  // transfer still under way, after the server has the request.
  TestSupport::HeldReply error(FakeReply::Json(R"({"Result":"Accepted","UTC":"1"})", 500));
  server.On("/Status500", error.Handler());
  TestSupport::HeldReply moved(FakeReply::Redirect(server.Url("Target")));
  server.On("/Moved", moved.Handler());
  server.On("/Target", FakeReply::Json(R"({"Result":"Accepted"})"));
  TestSupport::HeldReply silent(FakeReply::Json("{}"));  // never let go: the request's time-out ends it
  server.On("/Slow", silent.Handler());
  TestSupport::ClosedPort closed;

  struct Case {
    const char* name;
    std::string url;
    float timeout;
    long status;
    const char* errorMentions;
    TestSupport::HeldReply* held;  // none: nothing answers at all
    bool letGo;
  } cases[] = {
      {"error status", server.Url("Status500"), 30, 500, "500", &error, true},
      {"redirect with limit 0", server.Url("Moved"), 30, 302, "Redirect", &moved, true},
      {"closed port", closed.BaseUrl() + "UserLoad", 30, 0, "", nullptr, false},
      {"time-out", server.Url("Slow"), 3, 0, "timed out after ", &silent, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto request = Http::PostForm(c.url, {{"Token", "t"}}, HttpOptions{.timeoutSeconds = c.timeout});
    if (c.held) {
      ASSERT_TRUE(PollUntil(*request, [&] { return c.held->Arrived() > 0; })) << request->Error();
      for (int i = 0; i < 3; ++i) {
        Http::Poll();
        EXPECT_FALSE(request->Done()) << "a poll waited for the server";
      }
      if (c.letGo) c.held->Release();
    }
    RunFrames(*request);

    ASSERT_TRUE(request->Done());
    EXPECT_FALSE(request->Error().empty());
    EXPECT_NE(request->Error().find(c.errorMentions), std::string::npos) << request->Error();
    EXPECT_EQ(request->Status(), c.status);
    if (c.held) {
      EXPECT_EQ(c.held->GaveUp(), 0) << "the server answered only when let go";
    }
    if (c.timeout < 30) {
      // The reason names how long the transfer ran: about its own time-out's 3 s, never the 30 s of
      // the default one. curl's own reading can come out a little short of the time-out it was
      // given on a busy machine (2978 ms for 3 s), so the lower bound only tells its own time-out
      // from a transfer that ended long before it.
      const std::string& error = request->Error();
      const size_t at = error.find(c.errorMentions);
      const long ms = at == std::string::npos ? -1 : std::atol(error.c_str() + at + std::strlen(c.errorMentions));
      EXPECT_GE(ms, long(c.timeout * 1000) / 2)
          << "ended long before its own time-out of " << c.timeout << " s, so not by it: " << error;
      EXPECT_LT(ms, 30000) << "ended by its own time-out, not the default one of 30 s: " << error;
    }
  }
  // The error status still hands over the body; the redirect was not followed.
  for (const auto& request : server.Requests()) EXPECT_NE(request.path, "/Target");
}

TEST_F(HttpTest, AReplyLongerThanTheCapFailsThereAndKeepsNothing) {
  const std::string junk(64 * 1024, 'j');
  FakeReply endless = FakeReply::Json(junk);
  endless.endless = true;
  server.On("/Endless", endless);
  server.On("/AtTheCap", FakeReply::Json(std::string(Http::kMaxReplyBytes, 'c')));
  server.On("/PastTheCap", FakeReply::Json(std::string(Http::kMaxReplyBytes + 1, 'c')));

  auto peakKb = [] {
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
  };
  const long before = peakKb();
  auto request = Http::PostForm(server.Url("Endless"), {});
  RunFrames(*request);
  ASSERT_TRUE(request->Done());
  EXPECT_EQ(request->Error(), "The reply is longer than 1048576 bytes") << "ended at the cap, not by the time-out";
  EXPECT_EQ(request->Status(), 200);
  EXPECT_TRUE(request->Text().empty());
  EXPECT_LT(peakKb() - before, 16 * 1024) << "the endless reply cost no more than a few times the cap";

  auto at = Http::PostForm(server.Url("AtTheCap"), {});
  auto past = Http::PostForm(server.Url("PastTheCap"), {});
  RunFrames(*at);
  RunFrames(*past);
  EXPECT_EQ(at->Error(), "");
  EXPECT_EQ(at->Text().size(), Http::kMaxReplyBytes);
  EXPECT_EQ(past->Error(), "The reply is longer than 1048576 bytes");
  EXPECT_TRUE(past->Text().empty());
}

TEST_F(HttpTest, RedirectsAreFollowedUpToTheLimit) {
  server.On("/Hop1", FakeReply::Redirect(server.Url("Hop2")));
  server.On("/Hop2", FakeReply::Redirect(server.Url("End")));
  server.On("/End", FakeReply::Json(R"({"Result":"Accepted"})"));
  struct Case {
    int limit;
    const char* start;
    bool ok;
  } cases[] = {{1, "Hop2", true}, {1, "Hop1", false}, {2, "Hop1", true}};
  for (const auto& c : cases) {
    auto request = Http::PostForm(server.Url(c.start), {}, HttpOptions{.maxRedirects = c.limit});
    RunFrames(*request);
    ASSERT_TRUE(request->Done());
    EXPECT_EQ(request->Error().empty(), c.ok) << c.start << " limit " << c.limit << ": " << request->Error();
    if (c.ok) {
      EXPECT_EQ(request->Text(), R"({"Result":"Accepted"})");
    }
  }
}

TEST_F(HttpTest, ManyRequestsAtOnceEachGetTheirOwnReply) {
  server.On("/Echo", [](const TestSupport::RecordedRequest& r) { return FakeReply::Json(*r.Field("N")); });
  std::vector<std::shared_ptr<HttpRequest>> requests;
  for (int i = 0; i < 8; ++i) requests.push_back(Http::PostForm(server.Url("Echo"), {{"N", std::to_string(i)}}));
  EXPECT_EQ(Http::ActiveCount(), 8);
  for (auto& r : requests) RunFrames(*r);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(requests[i]->Error(), "") << i;
    EXPECT_EQ(requests[i]->Text(), std::to_string(i));
  }
  EXPECT_EQ(Http::ActiveCount(), 0);
}

TEST_F(HttpTest, AbortEndsAPendingRequestAtOnce) {
  TestSupport::HeldReply held(FakeReply::Json("{}"));
  server.On("/Slow", held.Handler());
  auto request = Http::PostForm(server.Url("Slow"), {});
  ASSERT_TRUE(PollUntil(*request, [&] { return held.Arrived() > 0; })) << "the server holds the request";
  request->Abort();
  EXPECT_TRUE(request->Done());
  EXPECT_EQ(request->Error(), "Aborted");
  EXPECT_EQ(Http::ActiveCount(), 0);
  Http::Poll();
  request->Abort();  // a second time does nothing
  EXPECT_EQ(request->Error(), "Aborted");

  // Dropping a running request is fine too: the transfer finishes on its own.
  server.On("/Quick", FakeReply::Json("{}"));
  Http::PostForm(server.Url("Quick"), {});
  auto deadline = std::chrono::steady_clock::now() + TestSupport::kPatience;
  while (Http::ActiveCount() > 0 && std::chrono::steady_clock::now() < deadline) {
    Http::Poll();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(Http::ActiveCount(), 0);
}

TEST_F(HttpTest, WhatEndsWhileAwayIsDoneAtTheNextPollWithTheTimeItCame) {
  server.On("/Quick", FakeReply::Json("{}"));
  double& device = Engine::detail::TimeData().deviceRealtime;
  // The tests after this one start from the device's time as it was, however this one ends.
  struct PutBack {
    double& time;
    const double was = time;
    ~PutBack() { time = was; }
  } putBack{device};
  device = 40;  // the device's time while the app is away
  auto kept = Http::PostForm(server.Url("Quick"), {});
  auto dropped = Http::PostForm(server.Url("Quick"), {});
  // No frame runs: the transfers only move on, until both replies are in whole.
  const auto deadline = std::chrono::steady_clock::now() + TestSupport::kPatience;
  while ((kept->Text().empty() || dropped->Text().empty()) && std::chrono::steady_clock::now() < deadline) {
    Http::KeepMoving();
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_EQ(kept->Text(), "{}");
  EXPECT_FALSE(kept->Done()) << "nothing is done before a frame polls";
  EXPECT_EQ(Http::ActiveCount(), 2);
  dropped->Abort();
  EXPECT_EQ(dropped->Error(), "Aborted");
  EXPECT_EQ(Http::ActiveCount(), 1);

  device = 70;  // the first frame back
  Http::Poll();
  EXPECT_TRUE(kept->Done());
  EXPECT_EQ(kept->Error(), "");
  EXPECT_EQ(kept->EndedAt(), 40.f) << "as of when it came, not of the frame that read it";
  EXPECT_EQ(dropped->Error(), "Aborted") << "taken off while it waited, it is not completed again";
  EXPECT_EQ(Http::ActiveCount(), 0);

  auto inFrame = Http::PostForm(server.Url("Quick"), {});
  RunFrames(*inFrame);
  EXPECT_EQ(inFrame->EndedAt(), 70.f) << "one that ends in a frame ends at that frame's time";
}

// A self-signed certificate for 127.0.0.1, made on the spot.
struct SelfSigned {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  SelfSigned() {
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
  }
  ~SelfSigned() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
};

TEST(HttpTls, RefusesAServerItCannotVerify) {
  TestSupport::LogCapture log;
  SelfSigned identity;
  httplib::SSLServer server(identity.cert, identity.key);
  bool reached = false;
  server.Post(".*", [&](const httplib::Request&, httplib::Response& res) {
    reached = true;
    res.set_content("{}", "application/json");
  });
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(1ms);

  auto request = Http::PostForm("https://127.0.0.1:" + std::to_string(port) + "/UserLogin", {{"UID", "1"}});
  auto longestPoll = RunFrames(*request);
  server.stop();
  thread.join();

  ASSERT_TRUE(request->Done());
  EXPECT_NE(request->Error().find("certificate"), std::string::npos) << request->Error();
  EXPECT_FALSE(reached);
  // Parsing the whole system certificate bundle costs ~70 ms per handshake on a quiet machine and
  // far more under the sanitizers; the hashed certificate folder keeps the first handshake's
  // one-time TLS set-up to a few milliseconds. The bound leaves room for a loaded machine.
  EXPECT_LT(longestPoll, 50ms);
}

TEST(HttpEncoding, EscapesQueryValuesAndForms) {
  EXPECT_EQ(Http::EscapeQuery("a b&c=d/é~-_."), "a%20b%26c%3Dd%2F%C3%A9~-_.");
  EXPECT_EQ(Http::EscapeQuery(""), "");
  EXPECT_EQ(Http::FormEncode({{"Item", "Free Souls"}, {"x+y", "1=2&3"}}), "Item=Free+Souls&x%2By=1%3D2%263");
  EXPECT_EQ(Http::FormEncode({}), "");
}

}  // namespace
