#pragma once
// The request host: the child "API" of the persistent host, with its ApiQueue. Endpoint classes
// post through it; every request becomes a child object of the host and removes itself when it
// ends, so requests survive scene changes.

#include <filesystem>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/platform/Files.h"
#include "foundation/Extensions.h"
#include "services/net/ApiParams.h"
#include "services/net/ApiQueue.h"
#include "services/net/ApiRequest.h"

namespace Morvanta::APIs {

class API : public Engine::Component {
  ENGINE_COMPONENT(API)

  enum class Method { GET = 0, POST = 1 };

  /// The time-out of every request, in seconds.
  static constexpr float kTimeoutSeconds = 30;

  /// Verbose logging of requests and replies (credentials are never shown).
  bool showLog = false;

  /// The host, made on first use under the persistent host, with its ApiQueue.
  static API* Share();
  /// Request objects under the host: queued, running, or ended in this frame.
  static int Count();

  /// A new inactive child of the queue's object (the host's queue by default) named after T,
  /// carrying a T. It does nothing until the queue activates it.
  template <class T>
  static T* CreateRequest(ApiQueue* queue = nullptr);

  /// A form POST of `params` to `url`: url-encoded body, no redirects followed, 30 s time-out.
  static HttpCall CreatePost(std::string url, const ApiParams& params);
  /// A PUT of `body` to `url` with one header per field of `params`, in order; no redirects
  /// followed, 30 s time-out.
  static HttpCall CreatePut(std::string url, const ApiParams& params, std::string body);

  /// Posts `params` as a T (an ApiRequest<U>, whose Key and Secret name the endpoint).
  /// `callback` gets the accepted reply, `onFail` the error text of a failure; either may be empty.
  template <class T, class U>
  static T* Post(const ApiParams& params, std::function<void(const U&)> callback,
                 std::function<void(const std::string&)> onFail = {});

  /// Uploads the whole content of `file` as a T (an UploadRequest<U>), `params` as headers.
  /// `callback` gets the accepted reply; a failure calls nothing. Answers null, posting nothing,
  /// when the file cannot be read.
  template <class T, class U>
  static T* Put(const ApiParams& params, const std::filesystem::path& file, std::function<void(const U&)> callback);

  /// Makes sure the host carries its queue and that HTTP transfers are polled every frame.
  void Awake() override;

 private:
  // The verbose log of a new request: the address without its query and the field dump.
  static void LogRequest(const char* title, const std::string& url, const ApiParams& params,
                         const std::filesystem::path* file);
};

// ---- templates ----

template <class T>
T* API::CreateRequest(ApiQueue* queue) {
  static_assert(std::is_base_of_v<WebRequest, T>);
  if (!queue) queue = Share()->GetComponent<ApiQueue>();
  // Inactive before the request is added, so its life starts only when the queue activates it.
  Engine::GameObject* child = Extensions::CreateChild(queue->gameObject(), T::StaticTypeName, false);
  child->SetActive(false);
  return child->AddComponent<T>();
}

template <class T, class U>
T* API::Post(const ApiParams& params, std::function<void(const U&)> callback,
             std::function<void(const std::string&)> onFail) {
  static_assert(std::is_base_of_v<ApiRequest<U>, T>, "T is the endpoint's ApiRequest<U>");
  T* request = CreateRequest<T>();
  request->request = CreatePost(request->url(), params);
  LogRequest("POST Request:", request->request.url, params, nullptr);
  Engine::Handle<T> self(request);
  if (callback)
    request->success = [self, callback = std::move(callback)] {
      if (T* r = self.Get(); r && r->output) callback(*r->output);
    };
  if (onFail)
    request->fail = [self, onFail = std::move(onFail)] {
      if (T* r = self.Get()) onFail(r->ErrorText());
    };
  return request;
}

template <class T, class U>
T* API::Put(const ApiParams& params, const std::filesystem::path& file, std::function<void(const U&)> callback) {
  static_assert(std::is_base_of_v<UploadRequest<U>, T>, "T is the endpoint's UploadRequest<U>");
  auto bytes = Engine::Files::ReadBytes(file);
  if (!bytes) return nullptr;  // ReadBytes has logged the path
  T* request = CreateRequest<T>();
  request->request = CreatePut(request->url(), params, std::move(*bytes));
  LogRequest("PUT Request:", request->request.url, params, &file);
  Engine::Handle<T> self(request);
  if (callback)
    request->success = [self, callback = std::move(callback)] {
      if (T* r = self.Get(); r && r->output) callback(*r->output);
    };
  return request;
}

}  // namespace Morvanta::APIs
