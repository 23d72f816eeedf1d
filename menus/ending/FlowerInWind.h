#pragma once
// A flower of the ending's landscape that a gust bends now and then: it rests, then within one
// gust bends from upright to fully bent and back, a picture for each stage of the bend.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Game::Ending {

class FlowerInWind : public Engine::Component {
  ENGINE_COMPONENT(FlowerInWind)

 public:
  /// Plans the first gust.
  void Start() override;
  /// Shows the bend of the gust under way; plans the next once it has passed.
  void Update() override;

  Engine::Handle<Engine::Image> image;
  std::vector<Engine::SpritePtr> sprites;  ///< upright first, fully bent last
  float restMin = 0, restMax = 0;          ///< rest between gusts
  float frameMin = 0.2f, frameMax = 0.3f;  ///< length of a gust
  float t = 0;
  float curr = 0;
  float s = 0, e = 0;  ///< start and end of the next gust
  int f = 0;           ///< the picture shown

 private:
  void Plan();
};

}  // namespace Game::Ending
