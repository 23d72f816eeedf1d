/*
 * Serves scripted replies over real sockets and records each request as it was sent. httplib
 * accepts connections and runs the handlers, while a RecordingStream keeps the raw bytes, from
 * which ParseHead takes path, query and headers; method and body come from httplib. Serve then
 * logs the record, wakes waiting tests and runs the scripted handler outside the lock. The log,
 * the handlers and the stopping flag share one mutex and condition variable, and a pipe reaches
 * connections blocked in poll. Stop has to finish before anything the handlers use is destroyed.
 */
#include "support/FakeHttpServer.h"

#include <cctype>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

namespace TestSupport {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: std::tolower is undefined for a negative char, which a byte above 127 can
  // be.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The request line and header lines of the first request in `raw`.
void ParseHead(std::string_view raw, RecordedRequest& out) {
  auto end = raw.find("\r\n\r\n");
  // Without the blank line that ends the headers nothing is filled in, and the path stays empty.
  if (end == std::string_view::npos) return;
  std::string_view head = raw.substr(0, end);
  auto lineEnd = head.find("\r\n");
  std::string_view requestLine = head.substr(0, lineEnd);
  auto space1 = requestLine.find(' ');
  auto space2 = requestLine.find(' ', space1 + 1);
  if (space1 != std::string_view::npos && space2 != std::string_view::npos) {
    // "GET /UserLogin?code=a HTTP/1.1" has its spaces at 3 and 21, so the target is the 17
    // characters from 4 on; the '?' splits it into "/UserLogin" and "code=a". Neither part is
    // decoded here.
    std::string_view target = requestLine.substr(space1 + 1, space2 - space1 - 1);
    auto q = target.find('?');
    out.path = std::string(target.substr(0, q));
    out.query = q == std::string_view::npos ? std::string() : std::string(target.substr(q + 1));
  }
  // `lineEnd` is the end of the line before. The last header has no line break of its own, since
  // `head` stops short of it, so its search gives npos and ends the loop.
  while (lineEnd != std::string_view::npos) {
    size_t start = lineEnd + 2;
    lineEnd = head.find("\r\n", start);
    std::string_view line = head.substr(start, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - start);
    auto colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    out.headers.emplace_back(std::string(line.substr(0, colon)), std::string(Trim(line.substr(colon + 1))));
  }
}

// A connection that keeps a copy of every byte it reads, and gives up at once when the server stops.
class RecordingStream : public httplib::Stream {
 public:
  RecordingStream(int socket, int stopFd) : socket_(socket), stopFd_(stopFd) {}

  bool is_readable() const override { return Wait(POLLIN); }
  bool is_writable() const override { return Wait(POLLOUT); }

  ssize_t read(char* ptr, size_t size) override {
    if (!is_readable()) return -1;
    ssize_t n = ::recv(socket_, ptr, size, 0);
    if (n > 0) raw.append(ptr, size_t(n));
    return n;
  }
  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    // MSG_NOSIGNAL turns a write to a client that has hung up into an error; the default SIGPIPE
    // would end the whole test process.
    return ::send(socket_, ptr, size, MSG_NOSIGNAL);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Address(false, ip, port); }
  socket_t socket() const override { return socket_; }

  std::string raw;

 private:
  bool Wait(short events) const {
    // The second entry watches the stop pipe. Its byte is not read here, so it stays readable and
    // fails the waits of every connection from then on. Otherwise a silent peer fails the wait
    // after 5000 ms.
    pollfd fds[2] = {{socket_, events, 0}, {stopFd_, POLLIN, 0}};
    int n = ::poll(fds, 2, 5000);
    return n > 0 && !(fds[1].revents & POLLIN) && (fds[0].revents & events);
  }
  void Address(bool remote, std::string& ip, int& port) const {
    sockaddr_in addr {};
    socklen_t length = sizeof addr;
    int r = remote ? ::getpeername(socket_, reinterpret_cast<sockaddr*>(&addr), &length)
                   : ::getsockname(socket_, reinterpret_cast<sockaddr*>(&addr), &length);
    char text[INET_ADDRSTRLEN] = "";
    // On failure the address is empty and the port 0.
    if (r == 0) ::inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text);
    ip = text;
    port = r == 0 ? ntohs(addr.sin_port) : 0;
  }

  int socket_;
  int stopFd_;
};

// The route handler is given only httplib's request and response. It runs on the thread that
// called process_request, so this pointer leads it to the bytes of its own connection.
thread_local RecordingStream* currentStream = nullptr;

}  // namespace

// httplib parses headers its own way (it drops empty values and decodes the rest), so each
// connection is served through a RecordingStream that keeps the bytes as they were sent. One
// request per connection keeps those bytes unambiguous.
class FakeHttpServer::Server : public httplib::Server {
 public:
  explicit Server(int stopFd) : stopFd_(stopFd) {}

 private:
  bool process_and_close_socket(socket_t sock) override {
    // The override takes over the closing of the socket as well, because the stream does not own
    // it. The `true` passed to process_request closes the connection after one request, and the
    // pointer is cleared before the stream it names goes out of scope.
    RecordingStream stream(sock, stopFd_);
    currentStream = &stream;
    bool closed = false;
    bool ok = process_request(stream, true, closed, nullptr);
    currentStream = nullptr;
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
  }

  int stopFd_;
};

// ---- helpers ----

std::optional<std::string> RecordedRequest::Header(std::string_view name) const {
  for (const auto& [n, v] : headers)
    if (EqualsIgnoreCase(n, name)) return v;
  return std::nullopt;
}

std::optional<std::string> RecordedRequest::Field(std::string_view name) const {
  for (const auto& [n, v] : form)
    if (n == name) return v;
  return std::nullopt;
}

std::optional<std::string> RecordedRequest::QueryParam(std::string_view name) const {
  // Names and values are decoded before the comparison, and the first of several equal names wins.
  for (const auto& [n, v] : ParseUrlEncoded(query))
    if (n == name) return v;
  return std::nullopt;
}

FakeReply FakeReply::Json(std::string body, int status) {
  FakeReply reply;
  reply.status = status;
  reply.body = std::move(body);
  return reply;
}

FakeReply FakeReply::Redirect(std::string location, int status) {
  FakeReply reply;
  reply.status = status;
  reply.contentType = "text/plain";
  reply.headers.emplace_back("Location", std::move(location));
  return reply;
}

std::string UrlDecode(std::string_view text) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
      out += char(hex(text[i + 1]) * 16 + hex(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

NameValues ParseUrlEncoded(std::string_view text) {
  NameValues out;
  // Pairs are split before decoding, so an encoded '&' or '=' stays inside its value. "a=1&b&c="
  // gives a with "1", then b and c with empty values; a trailing '&' adds no pair.
  while (!text.empty()) {
    auto amp = text.find('&');
    std::string_view pair = text.substr(0, amp);
    auto eq = pair.find('=');
    out.emplace_back(UrlDecode(pair.substr(0, eq)), eq == std::string_view::npos ? "" : UrlDecode(pair.substr(eq + 1)));
    if (amp == std::string_view::npos) break;
    text.remove_prefix(amp + 1);
  }
  return out;
}

ClosedPort::ClosedPort() {
  // The socket stays open for the object's life, which keeps the port number from being given to a
  // listener elsewhere. With the port left at 0, bind lets the system choose a free one.
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return;
  sockaddr_in addr {};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof addr;
  // Bound and never listening: a connection to it is refused at once.
  if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length) == 0)
    port_ = ntohs(addr.sin_port);
}

ClosedPort::~ClosedPort() {
  if (fd_ >= 0) ::close(fd_);
}

std::string ClosedPort::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

// ---- a held reply ----

struct HeldReply::Gate {
  // Guards the flag and the counters below. `answer` and `patience` are set in the constructor,
  // before a handler can exist, and are read without it.
  std::mutex mutex;
  std::condition_variable changed;
  std::function<FakeReply(const RecordedRequest&)> answer;
  std::chrono::milliseconds patience{0};
  bool open = false;
  int released = 0;  // how many of the first arrivals may be answered
  int arrived = 0;
  int gaveUp = 0;
};

HeldReply::HeldReply(FakeReply reply, std::chrono::milliseconds patience)
    : HeldReply([reply = std::move(reply)](const RecordedRequest&) { return reply; }, patience) {}

HeldReply::HeldReply(std::function<FakeReply(const RecordedRequest&)> answer, std::chrono::milliseconds patience)
    : gate_(std::make_shared<Gate>()) {
  gate_->answer = std::move(answer);
  gate_->patience = patience;
}

std::function<FakeReply(const RecordedRequest&)> HeldReply::Handler() const {
  // The handler shares ownership of the gate, so a request still waiting when the HeldReply is
  // destroyed has a live mutex to wake on.
  return [gate = gate_](const RecordedRequest& request) {
    // The reply is made on arrival, not on release, so it reflects the state the test had when the
    // request came in.
    FakeReply reply = gate->answer(request);
    std::unique_lock lock(gate->mutex);
    const int index = gate->arrived++;
    gate->changed.notify_all();
    // Arrivals are numbered from 0. After one ReleaseOne, `released` is 1: number 0 goes on and
    // number 1 waits. A release made ahead of its request counts too. When patience runs out the
    // reply is sent all the same and counted in `gaveUp`.
    if (!gate->changed.wait_for(lock, gate->patience, [&] { return gate->open || index < gate->released; })) ++gate->gaveUp;
    return reply;
  };
}

HeldReply::~HeldReply() {
  // Whatever is still held is let go first, so that no server thread sits out its patience after
  // the test has ended.
  Release();
  if (int gaveUp = GaveUp(); gaveUp > 0)
    ADD_FAILURE() << gaveUp << " held request(s) answered only because the test had not let them go within "
                  << gate_->patience.count() << " ms: a client waited for its reply all that time";
}

void HeldReply::ReleaseOne() {
  {
    std::lock_guard lock(gate_->mutex);
    ++gate_->released;
  }
  // Each waiter checks its own number, so waking a single one could pick a request that may not go
  // yet and leave the right one asleep.
  gate_->changed.notify_all();
}

void HeldReply::Release() {
  {
    std::lock_guard lock(gate_->mutex);
    // The gate stays open, so later arrivals are not held either.
    gate_->open = true;
  }
  gate_->changed.notify_all();
}

int HeldReply::Arrived() const {
  std::lock_guard lock(gate_->mutex);
  return gate_->arrived;
}

int HeldReply::GaveUp() const {
  std::lock_guard lock(gate_->mutex);
  return gate_->gaveUp;
}

// ---- the server ----

FakeHttpServer::FakeHttpServer() {
  // If the pipe fails there is no server and no thread; Stop checks for both.
  if (::pipe2(stopPipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
  server_ = std::make_unique<Server>(stopPipe_[0]);
  auto handler = [this](const httplib::Request& req, httplib::Response& res) {
    RecordedRequest recorded;
    recorded.method = req.method;
    if (currentStream) ParseHead(currentStream->raw, recorded);
    recorded.body = req.body;
    auto type = recorded.Header("Content-Type");
    // A prefix test, so a type followed by "; charset=utf-8" still has its form fields parsed.
    if (type && type->rfind("application/x-www-form-urlencoded", 0) == 0) recorded.form = ParseUrlEncoded(recorded.body);
    FakeReply reply = Serve(std::move(recorded));
    res.status = reply.status;
    for (const auto& [name, value] : reply.headers) res.set_header(name, value);
    if (reply.endless && !reply.body.empty()) {
      // No length: the reply ends only when the connection does.
      res.set_content_provider(reply.contentType, [this, body = reply.body, pace = reply.pace](size_t, httplib::DataSink& sink) {
        // The pause between two chunks ends early when the server stops. With no pace, the write
        // itself fails once the stop pipe is readable.
        if (pace.count() > 0) {
          std::unique_lock lock(mutex_);
          if (changed_.wait_for(lock, pace, [this] { return stopping_; })) return false;
        }
        return sink.write(body.data(), body.size());
      });
    } else if (reply.announcedLength > reply.body.size()) {
      // With 10 bytes announced and a body of 4, the first call sends 4 and the next, at offset 4,
      // returns false: the client is left 6 bytes short.
      res.set_content_provider(reply.announcedLength, reply.contentType,
                               [body = reply.body](size_t offset, size_t, httplib::DataSink& sink) {
                                 // Everything there is, then a refusal to go on, which closes the connection.
                                 if (offset >= body.size()) return false;
                                 return sink.write(body.data() + offset, body.size() - offset);
                               });
    } else {
      res.set_content(reply.body, reply.contentType);
    }
  };
  // Every path goes to the one handler, so that Serve does the routing and requests to unknown
  // paths are logged too.
  const std::string all = ".*";
  server_->Get(all, handler);
  server_->Post(all, handler);
  server_->Put(all, handler);
  server_->Patch(all, handler);
  server_->Delete(all, handler);
  server_->Options(all, handler);

  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // httplib's stop acts on a running server. Without this wait, a Stop right after construction
  // could come too early and then join a thread that goes on listening.
  const auto until = std::chrono::steady_clock::now() + kPatience;
  while (!server_->is_running() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeHttpServer::~FakeHttpServer() {
  // The connections poll the pipe's read end, so it is closed only after the server thread has
  // been joined.
  Stop();
  for (int fd : stopPipe_)
    if (fd >= 0) ::close(fd);
}

std::string FakeHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

std::string FakeHttpServer::Url(std::string_view pathAndQuery) const {
  // BaseUrl ends in a slash, so "/a?b=1" and "a?b=1" give the same address.
  if (!pathAndQuery.empty() && pathAndQuery.front() == '/') pathAndQuery.remove_prefix(1);
  return BaseUrl() + std::string(pathAndQuery);
}

void FakeHttpServer::On(const std::string& path, Handler handler) {
  std::lock_guard lock(mutex_);
  handlers_[path] = std::move(handler);
}

void FakeHttpServer::On(const std::string& path, FakeReply reply) {
  On(path, [reply](const RecordedRequest&) { return reply; });
}

FakeReply FakeHttpServer::Serve(RecordedRequest request) {
  Handler handler;
  {
    std::lock_guard lock(mutex_);
    auto it = handlers_.find(request.path);
    if (it != handlers_.end()) handler = it->second;
    // Logged before the handler runs, so WaitForRequests can return while the reply is still being
    // made or held back.
    requests_.push_back(request);
  }
  changed_.notify_all();
  if (!handler) {
    FakeReply missing;
    missing.status = 404;
    missing.contentType = "text/plain";
    missing.body = "no handler for " + request.path;
    return missing;
  }
  FakeReply reply = handler(request);
  if (reply.delay.count() > 0) {
    std::unique_lock lock(mutex_);
    // A stop cuts the delay short and turns the reply into a 503.
    if (changed_.wait_for(lock, reply.delay, [this] { return stopping_; })) reply.status = 503;
  }
  return reply;
}

std::vector<RecordedRequest> FakeHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

size_t FakeHttpServer::RequestCount() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

bool FakeHttpServer::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // Counts what has come in since the last ClearRequests, and returns at once when that many are
  // already there.
  return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

void FakeHttpServer::ClearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

void FakeHttpServer::Stop() {
  {
    std::lock_guard lock(mutex_);
    // A second call does nothing, which lets an owner stop the server early and the destructor
    // call Stop again.
    if (stopping_) return;
    // Set under the mutex, so a thread between checking the flag and falling asleep cannot miss
    // the wake-up that follows.
    stopping_ = true;
  }
  changed_.notify_all();
  if (stopPipe_[1] >= 0) {
    char byte = 1;
    [[maybe_unused]] auto n = ::write(stopPipe_[1], &byte, 1);
  }
  if (server_) server_->stop();
  // The join also waits for handlers still running. One blocked in a HeldReply is not woken by
  // anything here: it holds up the join until it is released or its patience ends.
  if (thread_.joinable()) thread_.join();
}

}  // namespace TestSupport
