#pragma once
// The hero's outline tint while a skill runs: the colour's alpha follows `curve` over the skill's
// duration. The skills show its object while they run.

#include "engine/core/Core.h"
#include "engine/render/Material.h"

namespace Engine {
class SpriteRenderer;
}

namespace Game::MyHero {

class HeroOutline : public Engine::Component {
  ENGINE_COMPONENT(HeroOutline)

  /// Gives the sprite its own material when none is set.
  void Start() override;
  /// Starts (or restarts) the effect with `color` over `duration` seconds of game time.
  void SetColor(Engine::Color color, float duration);
  /// While the effect runs: alpha curve(share of the way from s to e).
  void Update() override;

  Engine::Handle<Engine::SpriteRenderer> sprite;
  Engine::MaterialPtr material;  ///< written as "_ColorX"
  Engine::AnimationCurve curve{{0, 0, 0, 0}, {0.1f, 1, 0, 0}, {0.9f, 1, 0, 0}, {1, 0, 0, 0}};
  Engine::Color incredible{0.4f, 0.85f, 1, 1};  ///< colour of the invulnerability spell
  Engine::Color powerUp{1, 0.75f, 0.2f, 1};     ///< colour of the power strike
  Engine::Color lineColor = Engine::Color::White();
  float s = 0;  ///< game time the effect started
  float e = 0;  ///< game time it ends
  float t = 0;  ///< the alpha written last
  bool goEffect = false;

 private:
  void WriteColor();
};

}  // namespace Game::MyHero
