#pragma once
// The cat's angry face, shown over its head during its fiercest attacks, with or without the
// pulsing anger sign.

#include "engine/core/Core.h"

namespace Engine {
class SpriteRenderer;
}

namespace Game::StageC {

class AngrySign;

class CatAngry : public Engine::Component {
  ENGINE_COMPONENT(CatAngry)

  /// The face on; the sign on exactly when `withSign`.
  void Show(bool withSign);
  /// Face and sign off.
  void Hide();

  Engine::Handle<AngrySign> sign;
  Engine::Handle<Engine::SpriteRenderer> eyes, mouth;
};

}  // namespace Game::StageC
