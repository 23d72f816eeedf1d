#pragma once
// The grass's wind: every few seconds a gust crosses the field in a random up-right direction,
// and each tuft it reaches sways once.

#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Sprite.h"

namespace Game::StageD {

class GrassAnimate;

class GrassAnimator : public Engine::Component {
  ENGINE_COMPONENT(GrassAnimator)

  /// Nothing to sway without frames: it switches itself off.
  void OnEnable() override;
  /// The tufts below it; the first gust blows at once.
  void Start() override;
  /// A gust when one is due.
  void Update() override;
  /// One gust at 25..65 degrees from +x.
  void MenuWind();
  /// One gust along `d` at `speed`: its front crosses from -10 d to 10 d, waking every tuft it
  /// passes within `range` of.
  Engine::Routine Wind(Engine::Vec2 d, float speed);

  std::vector<Engine::SpritePtr> frames;  ///< one sway
  std::vector<Engine::Handle<GrassAnimate>> list;
  float range = 1;
  float speed = 5;
  float next = 0;
  float min = 3, max = 5;
};

}  // namespace Game::StageD
