#pragma once
// The countdown to the next free-souls grant: minutes and seconds on the server clock, then the
// gift mark and a pressable button once it is due.

#include <cstdint>
#include <string>

#include "engine/core/Core.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Game {

class FreeSouls : public Engine::Component {
  ENGINE_COMPONENT(FreeSouls)

  /// Stays on only with its button and its countdown text.
  void Start() override;
  void Update() override;
  /// A new target second, shown at once.
  void Set(std::int64_t next);

  /// Seconds as "62:05" (whole minutes, then seconds).
  static std::string Countdown(std::int64_t secs);

  Engine::Handle<Engine::Button> button;
  Engine::Handle<Engine::Text> timer;
  std::int64_t time = 0;  ///< the target on the server clock, Unix seconds
  Engine::Handle<Engine::GameObject> gift;
};

}  // namespace Game
