#pragma once
// The boot page: shows "Connecting" with a growing row of dots while the login runs, then fades
// the text, decides between online and offline play (loading the cached player record when
// offline) and opens the menu.

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "services/boot/LoadUser.h"

namespace Game {

class FirstPage : public Engine::Component {
  ENGINE_COMPONENT(FirstPage)

  /// The scene the boot page opens.
  static constexpr const char* kMenuScene = "All Game/Scene/Menu";

  /// Starts the boot routine.
  void Start() override;

  Engine::Handle<LoadUser> load;             ///< the scene's login
  Engine::Handle<Engine::GameObject> tour;   ///< a tutorial object of the menu; not used here
  Engine::Handle<Engine::Text> connect;      ///< the "Connecting" text

 private:
  Engine::Routine Boot();
  /// "Connecting" and 0 to 3 dots, one more per second of game time; steps at the end of frames.
  Engine::Routine Dots();
};

}  // namespace Game
