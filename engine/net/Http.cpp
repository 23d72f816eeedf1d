#include "engine/net/Http.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <curl/curl.h>

#include "engine/core/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace Engine {

namespace {
// Polls once per frame, registered with the frame loop on first use; while the app is away it
// keeps the transfers moving.
class HttpPump final : public EngineSystem {
 public:
  void OnPoll(float unscaledDeltaTime) override {
    (void)unscaledDeltaTime;
    Http::Poll();
  }
  void OnAway() override { Http::KeepMoving(); }
};
void EnsurePolled() {
  static HttpPump system;
  Application::AddSystem(&system);
}
std::string& UserAgent() {
  static std::string agent;
  return agent;
}
}  // namespace

void Http::SetUserAgent(std::string agent) { UserAgent() = std::move(agent); }


struct HttpRequest::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string upload;  // the form or PUT body; libcurl reads it in place
  size_t uploadOffset = 0;
  std::string* body = nullptr;  // the reply, taken in up to Http::kMaxReplyBytes
  bool tooLong = false;         // the reply went past that
  bool ended = false;           // libcurl is done with it; the next Poll completes it
  int result = 0;               // libcurl's result, once ended
  float endedAt = 0;            // the device's time when it ended
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }
};

namespace {

// A folder of certificates indexed by subject hash ("<hash>.0" links), when the system has one.
// Verifying through it reads only the issuers a server needs; the one-file bundle would be parsed
// whole, about 70 ms on the main thread for the first handshake (and for every failed one).
std::string FindCertificateFolder() {
  namespace fs = std::filesystem;
  const char* fromEnv = std::getenv("SSL_CERT_DIR");
  for (const char* candidate : {fromEnv, "/etc/ssl/certs"}) {
    if (!candidate || !candidate[0]) continue;
    std::error_code ec;
    for (fs::directory_iterator it(candidate, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->path().extension() == ".0") return candidate;
    }
  }
  return {};
}

struct HttpState {
  CURLM* multi = nullptr;
  std::vector<std::shared_ptr<HttpRequest>> active;
  // Transfers libcurl is done with, in the order they ended, waiting for Poll to complete them:
  // while the app is away they wait here until the first frame back.
  std::vector<std::shared_ptr<HttpRequest>> ended;
  std::string certificateFolder;  // empty: libcurl's built-in choice

  HttpState() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
    certificateFolder = FindCertificateFolder();
  }
  ~HttpState() {
    // Requests the game still holds outlive this; detach them from libcurl first.
    auto running = std::move(active);
    running.insert(running.end(), ended.begin(), ended.end());
    ended.clear();
    for (auto& request : running) request->Abort();
    if (multi) curl_multi_cleanup(multi);
    curl_global_cleanup();
  }
};

HttpState& State() {
  static HttpState state;
  return state;
}

// Takes the request out of `list`; the returned pointer keeps it alive meanwhile.
std::shared_ptr<HttpRequest> Take(std::vector<std::shared_ptr<HttpRequest>>& list, const HttpRequest* request) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == request; });
  if (it == list.end()) return nullptr;
  auto kept = std::move(*it);
  list.erase(it);
  return kept;
}

size_t OnBody(char* data, size_t size, size_t count, void* userData) {
  auto* transfer = static_cast<HttpRequest::Transfer*>(userData);
  size_t n = size * count;
  if (n > Http::kMaxReplyBytes - transfer->body->size()) {
    // Taking less than was given makes libcurl end the transfer with an error.
    transfer->tooLong = true;
    return 0;
  }
  transfer->body->append(data, n);
  return n;
}

size_t OnUpload(char* buffer, size_t size, size_t count, void* userData) {
  auto* transfer = static_cast<HttpRequest::Transfer*>(userData);
  size_t n = std::min(size * count, transfer->upload.size() - transfer->uploadOffset);
  std::memcpy(buffer, transfer->upload.data() + transfer->uploadOffset, n);
  transfer->uploadOffset += n;
  return n;
}

// The address without its query: request codes are credentials and stay out of the log.
std::string ForLog(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

std::string Escape(std::string_view value, bool spaceAsPlus) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size() * 3);
  for (unsigned char c : value) {
    if (Unreserved(c)) {
      out += char(c);
    } else if (c == ' ' && spaceAsPlus) {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

bool ValidHeaderName(std::string_view name) {
  if (name.empty()) return false;
  for (unsigned char c : name)
    if (c <= 0x20 || c >= 0x7F || c == ':' || c == ';') return false;
  return true;
}

bool ValidHeaderValue(std::string_view value) {
  return value.find_first_of("\r\n") == std::string_view::npos && value.find('\0') == std::string_view::npos;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

}  // namespace

// ---- HttpRequest ----

HttpRequest::HttpRequest(std::string method, std::string url) : method_(std::move(method)), url_(std::move(url)) {}

HttpRequest::~HttpRequest() = default;

void HttpRequest::Finish(std::string error) {
  endedAt_ = transfer_ && transfer_->ended ? transfer_->endedAt : Time::deviceRealtimeSinceStartup();
  transfer_.reset();
  error_ = std::move(error);
  done_ = true;
  if (!error_.empty() && error_ != "Aborted")
    Debug::LogWarning("HTTP " + method_ + " " + ForLog(url_) + " failed: " + error_);
}

void HttpRequest::Abort() {
  if (done_) return;
  auto& s = State();
  auto kept = Take(s.active, this);
  if (!kept) kept = Take(s.ended, this);
  if (transfer_ && transfer_->easy && !transfer_->ended) curl_multi_remove_handle(s.multi, transfer_->easy);
  Finish("Aborted");
}

// ---- Http ----

std::shared_ptr<HttpRequest> Http::PostForm(std::string_view url, const HttpFields& fields, const HttpOptions& options) {
  std::shared_ptr<HttpRequest> request(new HttpRequest("POST", std::string(url)));
  request->transfer_ = std::make_unique<HttpRequest::Transfer>();
  request->transfer_->upload = FormEncode(fields);
  return Start(std::move(request), {"Content-Type: application/x-www-form-urlencoded"}, options);
}

std::shared_ptr<HttpRequest> Http::Put(std::string_view url, std::string body, const HttpFields& headers,
                                       const HttpOptions& options) {
  std::shared_ptr<HttpRequest> request(new HttpRequest("PUT", std::string(url)));
  std::vector<std::string> lines;
  bool hasContentType = false;
  for (const auto& [name, value] : headers) {
    if (!ValidHeaderName(name) || !ValidHeaderValue(value)) {
      Debug::LogError("HTTP PUT " + ForLog(request->url_) + ": refusing the malformed header '" + name + "'");
      request->Finish("Malformed request header '" + name + "'");
      return request;
    }
    hasContentType = hasContentType || EqualsIgnoreCase(name, "Content-Type");
    // libcurl drops "Name:" (it means "remove this header"); "Name;" sends it with no value.
    lines.push_back(value.empty() ? name + ";" : name + ": " + value);
  }
  if (!hasContentType) lines.push_back("Content-Type: application/octet-stream");
  request->transfer_ = std::make_unique<HttpRequest::Transfer>();
  request->transfer_->upload = std::move(body);
  return Start(std::move(request), std::move(lines), options);
}

std::shared_ptr<HttpRequest> Http::Start(std::shared_ptr<HttpRequest> request, std::vector<std::string> headerLines,
                                         const HttpOptions& options) {
  EnsurePolled();
  auto& s = State();
  auto& t = *request->transfer_;
  t.easy = curl_easy_init();
  if (!s.multi || !t.easy) {
    Debug::LogError("HTTP: libcurl could not start a transfer");
    request->Finish("Cannot start the transfer");
    return request;
  }
  // A large body would otherwise make libcurl wait for "100 Continue" first.
  headerLines.push_back("Expect:");
  for (const auto& line : headerLines) {
    curl_slist* grown = curl_slist_append(t.headers, line.c_str());
    if (!grown) {
      request->Finish("Cannot start the transfer");
      return request;
    }
    t.headers = grown;
  }

  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, request->url_.c_str());
  curl_easy_setopt(e, CURLOPT_PRIVATE, request.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!s.certificateFolder.empty()) {
    curl_easy_setopt(e, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(e, CURLOPT_CAPATH, s.certificateFolder.c_str());
  }
  if (!UserAgent().empty()) curl_easy_setopt(e, CURLOPT_USERAGENT, UserAgent().c_str());
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
  t.body = &request->body_;
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  if (options.timeoutSeconds > 0) {
    long ms = std::max(1L, std::lround(double(options.timeoutSeconds) * 1000.0));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms);
  }
  if (options.maxRedirects > 0) {
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, long(options.maxRedirects));
  }
  if (request->method_ == "POST") {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.upload.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.upload.data());
  } else {
    // UPLOAD over HTTP is a PUT; a known size gives a Content-Length instead of chunks.
    curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, curl_off_t(t.upload.size()));
    curl_easy_setopt(e, CURLOPT_READFUNCTION, &OnUpload);
    curl_easy_setopt(e, CURLOPT_READDATA, &t);
  }

  if (curl_multi_add_handle(s.multi, e) != CURLM_OK) {
    request->Finish("Cannot start the transfer");
    return request;
  }
  s.active.push_back(request);
  return request;
}

void Http::MoveOn() {
  auto& s = State();
  if (s.active.empty()) return;
  int running = 0;
  curl_multi_perform(s.multi, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(s.multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    const int result = message->data.result;
    HttpRequest* raw = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &raw);
    curl_multi_remove_handle(s.multi, easy);
    if (auto request = Take(s.active, raw)) {
      auto& t = *request->transfer_;
      t.ended = true;
      t.result = result;
      t.endedAt = Time::deviceRealtimeSinceStartup();
      s.ended.push_back(std::move(request));
    }
  }
}

void Http::Poll() {
  MoveOn();
  // One at a time off the front, so that one taken off meanwhile (aborted) is not completed too.
  auto& ended = State().ended;
  while (!ended.empty()) {
    auto request = std::move(ended.front());
    ended.erase(ended.begin());
    Complete(*request, request->transfer_->result);
  }
}

// Only the bytes move: a transfer that ends here waits, with the time it ended, for the next Poll.
void Http::KeepMoving() { MoveOn(); }

void Http::Complete(HttpRequest& request, int curlResult) {
  auto& t = *request.transfer_;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  request.status_ = status;

  std::string error;
  if (t.tooLong) {
    request.body_.clear();
    request.body_.shrink_to_fit();
    error = "The reply is longer than " + std::to_string(kMaxReplyBytes) + " bytes";
  } else if (curlResult != CURLE_OK) {
    error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(CURLcode(curlResult));
  } else if (status >= 300 && status < 400) {
    char* location = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
    error = "Redirect (HTTP " + std::to_string(status) + ")" + (location ? std::string(" to ") + ForLog(location) : "") +
            " not followed";
  } else if (status >= 400) {
    error = "HTTP " + std::to_string(status);
  } else if (status < 200) {
    error = "No HTTP response";
  }
  request.Finish(std::move(error));
}

int Http::ActiveCount() { return int(State().active.size() + State().ended.size()); }

std::string Http::EscapeQuery(std::string_view value) { return Escape(value, false); }

std::string Http::FormEncode(const HttpFields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    out += Escape(name, true);
    out += '=';
    out += Escape(value, true);
  }
  return out;
}

}  // namespace Engine
