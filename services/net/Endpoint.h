#pragma once
// What the sixteen endpoint classes of the game server share. Each endpoint is a class in
// Game::APIs named after its key that derives from Endpoint<Self> and declares only what is its
// own:
//   - `Key`: the endpoint key ("UserLoad"), also the last part of the request address;
//   - `Response`: its reply record (an ApiResponse with a member table, or over a record of the
//     session state);
//   - `Request`: EndpointRequest<Self> (an ApiRequest<Response>; the log upload uses
//     UploadRequest), whose Secret is the key's code in GameData's server settings;
//   - one static `Post` (or `Put`) that writes the form in the server's order and hands it to Send;
//   - `SendsToken = false` for the two forms that do not begin with the session token, and
//     `SecretReply = true` for replies that carry credentials (kept out of the verbose log).
// Callbacks run only for accepted replies; a failure calls nothing and nothing is retried.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "foundation/Wait.h"
#include "services/net/API.h"
#include "services/net/ApiParams.h"
#include "services/net/ApiRequest.h"
#include "services/net/ApiResponse.h"
#include "services/net/Callback.h"

namespace Game::APIs {

using Morvanta::APIs::ApiParams;
using Morvanta::APIs::ApiResponse;
using Morvanta::APIs::Callback;

/// The code of an endpoint in GameData's server settings (empty when unknown).
std::string EndpointCode(std::string_view key);
/// GameData's session token (empty before login).
std::string SessionToken();
/// A wait that is already released: what an endpoint answers when it could not post at all.
std::shared_ptr<Wait> ReleasedWait();

/// The request type of endpoint E.
template <class E, template <class> class Base = Morvanta::APIs::ApiRequest>
class EndpointRequest final : public Base<typename E::Response> {
 public:
  // Every endpoint's request object is named "Request", after the request type's own name.
  static constexpr const char* StaticTypeName = "Request";
  const char* TypeName() const override { return StaticTypeName; }
  Engine::Component* CloneComponent() const override { return nullptr; }  // requests are never copied
  std::uint8_t Steps() const override { return Engine::Component::StepsOf<EndpointRequest>(); }

  std::string Key() const override { return E::Key; }
  std::string Secret() const override { return EndpointCode(E::Key); }
  bool HidesReply() const override { return E::SecretReply; }
};

template <class Self>
class Endpoint {
 public:
  /// The form begins with `Token`.
  static constexpr bool SendsToken = true;
  /// The reply carries credentials and is never shown in the verbose log.
  static constexpr bool SecretReply = false;

 protected:
  /// A new form: `Token` first when the endpoint sends it (also when the token is empty).
  static ApiParams Form() {
    ApiParams form;
    if constexpr (Self::SendsToken) form.Set("Token", SessionToken());
    return form;
  }

  /// Posts `form`, writes the endpoint's log line (none when null) and answers the request's wait.
  /// `onAccepted(const Response&)` runs for an accepted reply only; `noServer`, when given, for a
  /// failure without any answer from the server (no network, no connection, a time-out).
  template <class F>
  static std::shared_ptr<Wait> Send(const char* logLine, const ApiParams& form, F onAccepted,
                                    Callback<> noServer = {}) {
    using Response = typename Self::Response;
    auto* request = Morvanta::APIs::API::Post<typename Self::Request, Response>(
        form, std::function<void(const Response&)>(std::move(onAccepted)));
    if (noServer) {
      Engine::Handle<typename Self::Request> self(request);
      request->fail = [self, noServer] {
        if (auto* r = self.Get(); r && !r->request.Answered()) noServer();
      };
    }
    if (logLine) Engine::Debug::Log(logLine);
    return request->wait;
  }
};

}  // namespace Game::APIs
