/*
 * Takes a request from activation to its end in two coroutines. The first waits for a network and
 * either ends the request unsent or starts the second, which sends it and polls until the transfer
 * is done. Both paths meet in End(), which calls Response(), where LightRequest picks success or
 * failure. OnDestroy() shares the flag `ended_` with End(), so a request is finished just once.
 */
#include "services/net/WebRequest.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "foundation/Global.h"
#include "services/net/API.h"
#include "services/net/Builder.h"
#include "services/state/GameData.h"

namespace Morvanta::APIs {

// ---- HttpCall ----

void HttpCall::Send() {
  if (transfer) return;
  if (method == "PUT")
    transfer = Engine::Http::Put(url, body, fields, options);
  else
    transfer = Engine::Http::PostForm(url, fields, options);
}

void HttpCall::Abort() {
  if (transfer && !transfer->Done()) transfer->Abort();
}

// ---- WebRequest ----

void WebRequest::OnEnable() {
  // Re-activated after the queue held it back: look for the network afresh.
  if (ended_ || sending_ || starting_.IsRunning()) return;
  starting_ = StartCoroutine(StartRoutine());
}

void WebRequest::OnDestroy() {
  if (ended_) return;
  ended_ = true;
  request.Abort();
  wait->waitFlag = false;
}

Engine::Routine WebRequest::StartRoutine() {
  for (int i = 0; i < kNetworkChecks && !Engine::Network::IsReachable(); ++i) co_yield Wait::Sec01;
  if (Engine::Network::IsReachable()) {
    // Set before the send so that a later OnEnable() does not start a second wait and send.
    sending_ = true;
    Coro::Run(SendRoutine(this));
  } else {
    End();
  }
}

Engine::Routine WebRequest::SendRoutine(Engine::Handle<WebRequest> self) {
  Engine::Debug::Log("SendWebRequest, timeout:" + Builder::Text(self->request.options.timeoutSeconds));
  self->request.Send();
  std::shared_ptr<Engine::HttpRequest> transfer = self->request.transfer;
  while (!transfer->Done()) {
    co_yield nullptr;
    if (!self) co_return;  // the request's object went away; it aborted the transfer itself
  }
  Engine::Debug::Log("Get Response");
  self->End();
}

void WebRequest::End() {
  if (ended_) return;
  // Set before the handlers run: OnDestroy() and a nested End() then return at once, and no
  // handler runs twice.
  ended_ = true;
  try {
    Response();
  } catch (const std::exception& e) {
    Engine::Debug::LogException(std::string("A reply handler failed: ") + e.what());
  } catch (...) {
    Engine::Debug::LogException("A reply handler failed");
  }
  wait->waitFlag = false;
  if (selfDestroy) Engine::Destroy(gameObject());
}

// ---- LightRequest ----

void LightRequest::Response() {
  // A request that never found a network has no error text, so Done() must be asked as well;
  // without it an unsent request would count as a success.
  if (request.Done() && request.Error().empty())
    OnSuccess();
  else
    OnFail();
}

void LightRequest::OnSuccess() {
  if (success) success();
}

void LightRequest::OnFail() {
  Verbose("OnFail");
  Verbose(ErrorText());
  if (fail) fail();
}

std::string LightRequest::url() const {
  return Game::GameData::ServerUrl() + Key() + "?code=" + Engine::Http::EscapeQuery(Secret());
}

std::string LightRequest::ErrorText() const {
  if (!request.Sent() || !Engine::Network::IsReachable()) return "No Network";
  std::string error = request.Error();
  if (!error.empty()) return error;
  return refusal;
}

void LightRequest::Verbose(const std::string& text) {
  if (API::Share()->showLog) Engine::Debug::Log(text);
}

}  // namespace Morvanta::APIs
