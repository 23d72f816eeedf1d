#pragma once
// One request to the game server as a scene object of its own under the request host (API).
//
// Life of a request: created inactive -> waiting in the queue -> activated by ApiQueue -> waits up
// to 50 x 0.1 s of game time for the network -> sent once on the persistent routine runner (so a
// scene change neither cancels it nor loses its callback) -> ended: Response() runs the callbacks,
// the wait is released and the object removes itself. Nothing is retried.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/net/Http.h"
#include "foundation/Wait.h"

namespace Morvanta::APIs {

/// An HTTP request prepared by API and sent once by its WebRequest. The transfer does not start
/// until Send().
struct HttpCall {
  std::string method;         ///< "POST" or "PUT"
  std::string url;            ///< full address, query included
  Engine::HttpFields fields;  ///< the form of a POST; the headers of a PUT
  std::string body;           ///< the bytes of a PUT
  Engine::HttpOptions options;
  std::shared_ptr<Engine::HttpRequest> transfer;  ///< null until sent

  /// Starts the transfer; does nothing once sent.
  void Send();
  bool Sent() const { return transfer != nullptr; }
  /// Sent and finished, well or badly.
  bool Done() const { return transfer && transfer->Done(); }
  /// A response arrived (of any status).
  bool Answered() const { return Done() && transfer->Status() > 0; }
  /// What went wrong with a finished transfer (transport error, time-out, error status,
  /// redirect); empty on success or when not sent.
  std::string Error() const { return transfer ? transfer->Error() : std::string(); }
  /// The reply body of a finished transfer.
  std::string Text() const { return transfer ? transfer->Text() : std::string(); }
  /// When the transfer ended, on the device's clock (Engine::HttpRequest::EndedAt); 0 when not
  /// sent.
  float EndedAt() const { return transfer ? transfer->EndedAt() : 0.f; }
  /// Stops an unfinished transfer.
  void Abort();
};

class WebRequest : public Engine::Component {
  ENGINE_ABSTRACT_COMPONENT(WebRequest)

  /// How often the start step looks for a network, 0.1 s of game time apart.
  static constexpr int kNetworkChecks = 50;

  HttpCall request;
  /// Released when the request ends, however it ends; callers yield on it.
  std::shared_ptr<Wait> wait = std::make_shared<Wait>();
  /// Remove the request's object when it ends.
  bool selfDestroy = true;

  /// Called once when the request ends, before the wait is released.
  virtual void Response() {}

  /// The request has ended: callbacks ran (or were skipped) and the wait is released.
  bool ended() const { return ended_; }

  /// First activation by the queue: starts the wait for the network.
  void OnEnable() override;
  /// A request destroyed before it ended (its host went away) aborts its transfer and releases
  /// its waiters without calling anything.
  void OnDestroy() override;

 protected:
  /// Step 4 of the life: Response(), release, remove. Runs once; a callback that throws is
  /// logged and the request still ends.
  void End();

 private:
  Engine::Routine StartRoutine();
  static Engine::Routine SendRoutine(Engine::Handle<WebRequest> self);

  Engine::RoutineHandle starting_;
  bool sending_ = false;
  bool ended_ = false;
};

/// A request with success and failure actions, addressed to one endpoint.
class LightRequest : public WebRequest {
  ENGINE_ABSTRACT_COMPONENT(LightRequest)

  std::function<void()> success;  ///< may be empty
  std::function<void()> fail;     ///< may be empty

  /// OnSuccess when the transfer finished without an error, else OnFail.
  void Response() override;
  /// The endpoint key, for example "UserLoad".
  virtual std::string Key() const = 0;
  /// The endpoint's code, sent as the query parameter `code`.
  virtual std::string Secret() const = 0;
  virtual void OnSuccess();
  /// Logs the failure (verbose log only) and calls `fail`.
  virtual void OnFail();
  /// Whether the reply carries credentials and stays out of the verbose log.
  virtual bool HidesReply() const { return false; }

  /// "{base}{Key}?code={code}": the server base address, the key, and the code escaped as a
  /// query value.
  std::string url() const;

  /// Why the request failed: "No Network" when it could not be sent or the network is gone,
  /// else the transfer's error, else what was wrong with the reply.
  std::string ErrorText() const;

  /// Writes a line to the log when the request host's verbose log (API::showLog) is on.
  static void Verbose(const std::string& text);

 protected:
  /// What was wrong with a delivered reply (unreadable, refused); set before OnFail.
  std::string refusal;
};

}  // namespace Morvanta::APIs
