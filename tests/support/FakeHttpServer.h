#pragma once
// A real HTTP server on 127.0.0.1 for tests, on a free port, serving from a background thread.
// It records every request exactly as it arrived (method, path, raw query, headers in order and
// with empty values kept, body, and the form fields in order) and answers from scripted handlers
// per path. Meant to grow into the fake game server.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace TestSupport {

using NameValues = std::vector<std::pair<std::string, std::string>>;

/// One request as the server saw it.
struct RecordedRequest {
  std::string method;  ///< "POST", "PUT", ...
  std::string path;    ///< the target before '?', undecoded ("/UserLoad")
  std::string query;   ///< the raw text after '?', undecoded ("code=abc"); empty when none
  NameValues headers;  ///< raw header lines in arrival order; "Name:" gives an empty value
  std::string body;    ///< the body after transfer decoding
  NameValues form;     ///< url-decoded fields of an application/x-www-form-urlencoded body, in order

  /// The first header of that name (ASCII case ignored), if any.
  std::optional<std::string> Header(std::string_view name) const;
  /// The first form field of that name, if any.
  std::optional<std::string> Field(std::string_view name) const;
  /// The url-decoded value of a query parameter, if any.
  std::optional<std::string> QueryParam(std::string_view name) const;
};

/// What a handler answers.
struct FakeReply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  NameValues headers;
  /// Waits this long before answering (stopping the server cuts it short).
  std::chrono::milliseconds delay{0};
  /// Above 0: announces this Content-Length but sends only `body`, then closes the connection
  /// (half a reply).
  size_t announcedLength = 0;
  /// Sends `body` over and over with no length, until the client hangs up or the server stops:
  /// a reply without end.
  bool endless = false;
  /// With `endless`: waits this long before each piece, so that the reply trickles (stopping the
  /// server cuts the wait short).
  std::chrono::milliseconds pace{0};

  static FakeReply Json(std::string body, int status = 200);
  static FakeReply Redirect(std::string location, int status = 302);
};

/// Decodes "a+b%20c" form/query text.
std::string UrlDecode(std::string_view text);
/// Splits "a=1&b=2" into decoded pairs, in order.
NameValues ParseUrlEncoded(std::string_view text);
/// A port on 127.0.0.1 that refuses every connection for as long as this lives: its socket stays
/// bound without listening, so no other program can take the port meanwhile.
class ClosedPort {
 public:
  ClosedPort();
  ~ClosedPort();
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;

  int Port() const { return port_; }
  /// "http://127.0.0.1:<port>/"
  std::string BaseUrl() const;

 private:
  int fd_ = -1;
  int port_ = 0;
};

/// How long a test waits for a local server or for the game before it calls the wait failed: long
/// enough for a machine many times slower and busier than a developer's, so that only a hung
/// test ever reaches it.
inline constexpr std::chrono::seconds kPatience{60};

/// A reply held back until the test lets it go: however slow or busy the machine, the client sees
/// no answer before then. Install `Handler()` on a path; each request that arrives waits until it
/// is let go (`ReleaseOne` lets the next held one go, in arrival order; `Release` every one, now
/// and later; the destructor does too). A request held for `patience` (`kPatience` unless told) is
/// answered anyway and counted in `GaveUp()`, so a client that blocks on its reply fails the test
/// instead of hanging it: the destructor fails the running test when any request gave up.
class HeldReply {
 public:
  explicit HeldReply(FakeReply reply, std::chrono::milliseconds patience = kPatience);
  /// Holds back what `answer` answers (called as the request arrives, on the server's thread).
  explicit HeldReply(std::function<FakeReply(const RecordedRequest&)> answer,
                     std::chrono::milliseconds patience = kPatience);
  ~HeldReply();
  HeldReply(const HeldReply&) = delete;
  HeldReply& operator=(const HeldReply&) = delete;

  std::function<FakeReply(const RecordedRequest&)> Handler() const;
  void ReleaseOne();
  void Release();
  /// The requests that have arrived so far, answered or not.
  int Arrived() const;
  /// The requests answered only because the test never let them go.
  int GaveUp() const;

 private:
  struct Gate;
  std::shared_ptr<Gate> gate_;
};

class FakeHttpServer {
 public:
  /// Runs on a server thread: must only touch what the test shares safely.
  using Handler = std::function<FakeReply(const RecordedRequest&)>;

  /// Starts listening on a free port of 127.0.0.1; returns once the server accepts connections.
  FakeHttpServer();
  /// Stops the server (cutting reply delays short) and joins its threads.
  ~FakeHttpServer();
  FakeHttpServer(const FakeHttpServer&) = delete;
  FakeHttpServer& operator=(const FakeHttpServer&) = delete;

  int Port() const { return port_; }
  /// "http://127.0.0.1:<port>/"
  std::string BaseUrl() const;
  /// BaseUrl() + pathAndQuery without its leading '/'.
  std::string Url(std::string_view pathAndQuery) const;

  /// Answers requests to exactly `path` (any method) with the handler; later calls replace it.
  /// Paths without a handler get 404.
  void On(const std::string& path, Handler handler);
  /// Answers requests to `path` with a fixed reply.
  void On(const std::string& path, FakeReply reply);

  /// Every request so far, in arrival order.
  std::vector<RecordedRequest> Requests() const;
  size_t RequestCount() const;
  /// Blocks the test (not the game) until `count` requests have arrived or `timeout` passed.
  bool WaitForRequests(size_t count, std::chrono::milliseconds timeout = kPatience) const;
  void ClearRequests();

  /// Stops serving; the port is closed afterwards. Called by the destructor.
  void Stop();

 private:
  class Server;
  FakeReply Serve(RecordedRequest request);

  std::unique_ptr<Server> server_;
  std::thread thread_;
  int port_ = 0;
  int stopPipe_[2] = {-1, -1};  // readable once stopping: wakes every waiting connection

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool stopping_ = false;
  std::vector<RecordedRequest> requests_;
  std::map<std::string, Handler> handlers_;
};

}  // namespace TestSupport
