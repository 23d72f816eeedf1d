#pragma once
// The title's hero reading a letter, with gusts of wind now and then.

#include "engine/core/Core.h"

namespace Engine {
class Animator;
}

namespace Game::Menu {

class ReadLetter : public Engine::Component {
  ENGINE_COMPONENT(ReadLetter)

  /// Starts the gusts.
  void OnEnable() override;
  /// Stops them.
  void OnDisable() override;

  /// The reading pose ("Mode" 1).
  void Show();
  void Skip() {}

  Engine::Handle<Engine::Animator> animator;
  float windSec = 1;  ///< the longest pause between gusts

 private:
  Engine::Routine Wind();
  Engine::RoutineHandle wind_;
};

}  // namespace Game::Menu
