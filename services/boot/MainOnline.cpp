/*
 * Checks the network on a game-time countdown and moves the session between offline and online,
 * running at most one re-login at a time.
 */
#include "services/boot/MainOnline.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "services/state/GameData.h"

namespace Game {

using Engine::Debug;

void MainOnline::Update() {
  next -= Engine::Time::deltaTime();
  if (next > 0) return;
  GameData* data = GameData::Share();
  if (!Engine::Network::IsReachable()) {
    if (!data->Offline) {
      Debug::Log("disconnected, go to offline mode");
      data->Offline = true;
    }
    ShowMarks(true);
  } else if (data->Offline && !coLogin.IsRunning()) {
    Debug::Log("got network, go login");
    coLogin = StartCoroutine(Relogin());
  }
  // Set afresh rather than added to, so a long frame's overshoot is dropped and never causes
  // several checks in a row.
  next = limit;
}

Engine::Routine MainOnline::Relogin() {
  if (LoadUser* login = loginScript.Get()) co_yield login->Login();
  GameData* data = GameData::Share();
  // The token decides: a login that leaves none keeps the session offline, so a later check tries
  // again.
  data->Offline = !data->HasLogin();
  ShowMarks(data->Offline);
  coLogin = {};
}

void MainOnline::ShowMarks(bool show) {
  for (Engine::GameObject* mark : {textOffline.Get(), dimSkill.Get(), dimShop.Get()})
    if (mark) mark->SetActive(show);
}

void MainPopMessage::OnClick_Close() { gameObject()->SetActive(false); }

}  // namespace Game
