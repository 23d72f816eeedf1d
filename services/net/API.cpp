#include "services/net/API.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "foundation/Global.h"
#include "services/net/Builder.h"

namespace Morvanta::APIs {
namespace {

// Moves HTTP transfers on once per frame. The engine has no system of its own for this yet; the
// request host registers this one (once) when it is made.
class HttpPollSystem final : public Engine::EngineSystem {
 public:
  void OnPoll(float) override { Engine::Http::Poll(); }
};

HttpPollSystem& Poller() {
  static HttpPollSystem poller;
  return poller;
}

Engine::HttpOptions RequestOptions() {
  Engine::HttpOptions options;
  options.timeoutSeconds = API::kTimeoutSeconds;
  options.maxRedirects = 0;
  return options;
}

// The request codes travel in the query; they stay out of the log.
std::string WithoutQuery(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

}  // namespace

API* API::Share() {
  API* api = Global::Child<API>();
  Extensions::GetOrAdd<ApiQueue>(api);
  return api;
}

int API::Count() { return Share()->transform()->childCount(); }

void API::Awake() {
  Extensions::GetOrAdd<ApiQueue>(this);
  Engine::Application::AddSystem(&Poller());
}

HttpCall API::CreatePost(std::string url, const ApiParams& params) {
  HttpCall call;
  call.method = "POST";
  call.url = std::move(url);
  call.fields = Builder::KeyValues(params);
  call.options = RequestOptions();
  return call;
}

HttpCall API::CreatePut(std::string url, const ApiParams& params, std::string body) {
  HttpCall call;
  call.method = "PUT";
  call.url = std::move(url);
  call.fields = Builder::KeyValues(params);
  call.body = std::move(body);
  call.options = RequestOptions();
  return call;
}

void API::LogRequest(const char* title, const std::string& url, const ApiParams& params,
                     const std::filesystem::path* file) {
  if (!Share()->showLog) return;
  Engine::Debug::Log(title + WithoutQuery(url));
  Engine::Debug::Log(Builder::ToString(params));
  if (file) Engine::Debug::Log("File:" + file->filename().string());
}

}  // namespace Morvanta::APIs
