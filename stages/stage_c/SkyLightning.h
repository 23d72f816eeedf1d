#pragma once
// Lightning in the sky behind the arena: a flash of a random shape for 0.5 to 1 s, then a rest of
// up to `maxRest` seconds, through the float "_SpriteFade" of one material that both sky layers
// share.

#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Material.h"

namespace Engine {
class SpriteRenderer;
}

namespace Game::StageC {

class SkyLightning : public Engine::Component {
  ENGINE_COMPONENT(SkyLightning)

  /// Both layers take one copy of the top layer's material; the first rest is drawn.
  void Start() override;
  void Update() override;

  Engine::Handle<Engine::SpriteRenderer> skyTop, skyBom;
  Engine::MaterialPtr clone;
  float maxRest = 5;
  float minPlay = 0.5f;
  float maxPlay = 1;
  std::vector<Engine::AnimationCurve> Curves;  ///< flash shapes over the flash's time
  int index = 0;
  float t = 0;
  float s = 0, e = 0;  ///< start and end time of the running flash
  float rest = 0;      ///< seconds until the next flash
};

}  // namespace Game::StageC
