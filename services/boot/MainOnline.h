#pragma once
// The menu's connectivity watcher: every few seconds it checks the network; without it the game
// goes offline and shows the offline marks, and when it comes back the watcher logs in again.

#include "engine/core/GameObject.h"
#include "services/boot/LoadUser.h"

namespace Game {

class MainOnline : public Engine::Component {
  ENGINE_COMPONENT(MainOnline)

  /// Counts down `next` in game time and checks when it runs out (at the first frame too).
  void Update() override;

  float limit = 3;  ///< seconds of game time between checks
  float next = 0;   ///< time left until the next check
  Engine::Handle<Engine::GameObject> textOffline;  ///< the text that marks offline mode
  Engine::Handle<LoadUser> loginScript;           ///< the menu scene's login
  Engine::Handle<Engine::GameObject> dimSkill;     ///< covers the upgrade button while offline
  Engine::Handle<Engine::GameObject> dimShop;      ///< covers the shop button while offline
  Engine::RoutineHandle coLogin;                   ///< the running re-login, if any

 private:
  void ShowMarks(bool show);
  Engine::Routine Relogin();
};

/// A message pop-up of the menu.
class MainPopMessage : public Engine::Component {
  ENGINE_COMPONENT(MainPopMessage)

  /// The pop-up's close button: hides the pop-up.
  void OnClick_Close();
};

}  // namespace Game
