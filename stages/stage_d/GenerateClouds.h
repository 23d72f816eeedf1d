#pragma once
// The night sky's clouds: a fixed number made at creation, drifting one way; a cloud that drifts
// past `outside` comes back just outside the other side with new looks. Clouds are recycled,
// never destroyed.

#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Sprite.h"

namespace Game::StageD {

class GenerateClouds : public Engine::Component {
  ENGINE_COMPONENT(GenerateClouds)

  /// The drift direction, the number of clouds, and the clouds still missing made inside the box.
  void Start() override;
  /// Recycles the clouds that drifted past `outside`.
  void Update() override;

  /// A new cloud under this object, set up.
  Engine::GameObject* Generate(bool inside);
  /// New place, size, look and drift for `cloud`: anywhere in the box when `inside`, otherwise
  /// just outside the side the clouds drift in from.
  void Setup(Engine::GameObject* cloud, bool inside);

  std::vector<Engine::SpritePtr> sprites;
  Engine::Handle<Engine::GameObject> prefab;
  int cloudNum = 0;
  int min = 4, max = 7;
  float speedA = 0.2f, speedB = 0.6f;
  float scaleA = 0.8f, scaleB = 1.4f;
  Engine::Color colorA{0.2f, 0.25f, 0.35f, 0.6f}, colorB{0.35f, 0.4f, 0.5f, 0.8f};
  float x0 = -12, x1 = 12, y0 = 4, y1 = 10;
  float outside = 15;  ///< the x at which clouds are recycled; its sign gives the drift
  int direction = 1;
};

}  // namespace Game::StageD
