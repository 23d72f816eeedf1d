/*
 * Finds or builds the persistent host on demand, gathers recent log texts on it and runs shared
 * routines on a child of it. Share caches the host in `_ptr`, and both Log and the routine runner
 * reach it that way. Start subscribes to the engine's log, so errors and exceptions end up in Log
 * until OnDestroy unsubscribes.
 */
#include "foundation/Global.h"

#include "engine/core/Log.h"

namespace Morvanta {

Global* Global::Share() {
  if (Global* g = _ptr.Get()) return g;
  Engine::GameObject* host = Engine::GameObject::Find("Morvanta");
  if (!host) host = Engine::GameObject::Create("Morvanta");
  Extensions::Reset(host->transform());
  host->transform()->SetLocalScale({0, 0, 0});
  Global* g = Extensions::GetOrAdd<Global>(host);
  _ptr = g;
  if (!host->transform()->parent()) Engine::DontDestroyOnLoad(host);
  return g;
}

void Global::Log(const std::string& msg) {
  Global* g = Share();
  g->texts.push_back(msg);
  while (g->texts.size() > kDebugLogTexts) g->texts.pop_front();
  // Rebuilt whole, because dropping the oldest text changes the beginning of the joined string.
  g->debugLog.clear();
  for (const std::string& t : g->texts) {
    if (!g->debugLog.empty()) g->debugLog += '\n';
    g->debugLog += t;
  }
}

void Global::Start() {
  if (!transform()->parent()) Engine::DontDestroyOnLoad(gameObject());
  // 0 means not subscribed; a second subscription would record each error twice.
  if (logSubscription) return;
  logSubscription = Engine::Debug::Subscribe([](const Engine::LogEntry& e) {
    if (e.type == Engine::LogType::Error || e.type == Engine::LogType::Exception) Global::Log(e.message);
  });
}

void Global::OnDestroy() {
  if (logSubscription) Engine::Debug::Unsubscribe(logSubscription);
  logSubscription = 0;
}

}  // namespace Morvanta

Coro* Coro::Share() { return Morvanta::Global::Child<Coro>(); }

Engine::RoutineHandle Coro::Run(Engine::Routine routine) { return Share()->StartCoroutine(std::move(routine)); }

Engine::RoutineHandle Coro::Run(Engine::WaitPtr wait) { return Share()->StartCoroutine(std::move(wait)); }
