#pragma once
// HTTP for the game server, over libcurl's multi interface. Requests run while the game runs:
// Http::Poll(), called once per frame, moves every transfer on without waiting, and a request
// reports Done() in the frame its transfer ended (or, for one that ended while the app was away,
// in the first frame back). All calls on the main thread.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

/// Ordered name/value pairs: form fields or request headers, sent in this order.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

/// Per-request settings.
struct HttpOptions {
  /// Whole-transfer limit in seconds, connecting included; 0 or less means no limit.
  float timeoutSeconds = 30.0f;
  /// How many redirects are followed. With 0 a redirect is not followed and ends the request
  /// with an error. A redirect chain longer than this is an error too.
  int maxRedirects = 0;
};

class Http;

/// One transfer. Made by Http; callers keep the shared pointer as long as they care.
/// TLS peers are always verified.
class HttpRequest {
 public:
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  /// True once the transfer has ended, well or badly (or was aborted).
  bool Done() const { return done_; }
  /// Empty after a successful transfer with a 2xx status. Otherwise what went wrong: a transport
  /// error or time-out (libcurl's description), "HTTP <status>" for an error status, or a note of
  /// the redirect that was not followed, or a reply longer than Http::kMaxReplyBytes. Empty while
  /// not done.
  const std::string& Error() const { return error_; }
  /// The HTTP status of the final response; 0 when none arrived.
  long Status() const { return status_; }
  /// The response body, as received (also for error statuses).
  const std::string& Text() const { return body_; }
  /// The address as given.
  const std::string& Url() const { return url_; }
  /// "POST" or "PUT".
  const std::string& Method() const { return method_; }
  /// The device's time (Time::deviceRealtimeSinceStartup) when the transfer ended: the time of the
  /// frame it ended in, or for one that ended while the app was away, of the moment it came
  /// then, not of the first frame back. 0 while not done.
  float EndedAt() const { return endedAt_; }

  /// Stops the transfer now. Done() becomes true with the error "Aborted"; does nothing once done.
  void Abort();

  struct Transfer;  ///< libcurl's handles and buffers while the transfer runs (internal)

 private:
  friend class Http;
  HttpRequest(std::string method, std::string url);
  void Finish(std::string error);

  std::string method_;
  std::string url_;
  bool done_ = false;
  std::string error_;
  long status_ = 0;
  float endedAt_ = 0;
  std::string body_;
  std::unique_ptr<Transfer> transfer_;
};

class Http {
 public:
  /// The most reply body a request takes in: 1 MiB, some 450 times the largest reply of the game
  /// server (a player record with every number at its largest, about 2.3 kB). A longer reply ends
  /// the transfer at this size with an error, as a broken connection would; the bytes read so far
  /// are dropped.
  static constexpr size_t kMaxReplyBytes = size_t(1) << 20;

  /// Starts a form POST: the body is `fields` url-encoded in order (UTF-8, "name=value&..."), sent
  /// as "application/x-www-form-urlencoded" with a Content-Length (never chunked). The request
  /// is never null; a request that cannot even start is returned done, with an error.
  static std::shared_ptr<HttpRequest> PostForm(std::string_view url, const HttpFields& fields, const HttpOptions& options = {});

  /// Starts a PUT of `body` as raw bytes with a Content-Length. `headers` are sent in order; an
  /// empty value is sent as an empty header ("Reason:"). The content type is
  /// "application/octet-stream" unless `headers` give one. A header name or value with line
  /// breaks (or a name with ':' or spaces) is refused: the request is returned done, with an error.
  static std::shared_ptr<HttpRequest> Put(std::string_view url, std::string body, const HttpFields& headers,
                                          const HttpOptions& options = {});

  /// The User-Agent every request starts with from now on; the game gives its name. Empty (the
  /// default) sends none.
  static void SetUserAgent(std::string agent);

  /// Moves every running transfer on without blocking and completes the ones that ended.
  /// Called once per frame by the frame loop.
  static void Poll();
  /// Moves every running transfer on without blocking, completing none: while the app is away
  /// and no frame runs, replies keep coming in and time-outs keep counting, and what ended meanwhile
  /// is Done() from the next Poll on, the first frame back, with the time it ended (EndedAt). The
  /// frame loop calls it while away.
  static void KeepMoving();

  /// Transfers started and not yet done.
  static int ActiveCount();

  /// Percent-encodes a query-string value (RFC 3986: letters, digits and - _ . ~ stay, the rest,
  /// space included, becomes %XX of its UTF-8 bytes).
  static std::string EscapeQuery(std::string_view value);

  /// The form body PostForm sends: each name and value percent-encoded (space as '+'),
  /// "name=value" joined by '&', in order.
  static std::string FormEncode(const HttpFields& fields);

 private:
  static std::shared_ptr<HttpRequest> Start(std::shared_ptr<HttpRequest> request, std::vector<std::string> headerLines,
                                            const HttpOptions& options);
  // Moves every running transfer on without waiting, and notes the ones that ended, as of the
  // device's time now, for Poll to complete.
  static void MoveOn();
  static void Complete(HttpRequest& request, int curlResult);
};

}  // namespace Engine
