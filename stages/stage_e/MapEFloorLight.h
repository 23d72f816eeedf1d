#pragma once
// The dark arena's floor light: `rest` seconds dark, then one pulse of `length` seconds along
// its curve, and again, for the life of the scene.

#include "engine/core/Core.h"
#include "engine/render/Material.h"

namespace Engine {
class SpriteRenderer;
}

namespace Game::StageE {

class MapEFloorLight : public Engine::Component {
  ENGINE_COMPONENT(MapEFloorLight)

  /// Own material; the first pulse `rest` seconds from now.
  void Awake() override;
  /// Once the pulse has begun: the light's alpha along the curve; the next pulse at its end.
  void Update() override;
  /// Schedules the next pulse `rest` seconds from now.
  void NextTime();

  Engine::Handle<Engine::SpriteRenderer> sprite;
  Engine::MaterialPtr mat;
  Engine::AnimationCurve curve{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}};
  float length = 5;  ///< seconds of one pulse
  float rest = 1;    ///< seconds between pulses
  float low = 0, high = 0.3f;  ///< alpha range
  float s = 0, e = 0;  ///< start and end of the current pulse, game time
  float t = 0;         ///< the last curve value
};

}  // namespace Game::StageE
