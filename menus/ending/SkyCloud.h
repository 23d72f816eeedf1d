#pragma once
// The strip of clouds over the ending's landscape: copies of one cloud, of random sizes and
// heights, fill the strip, which then drifts in visible steps.

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Ending {

class SkyCloud : public Engine::Component {
  ENGINE_COMPONENT(SkyCloud)

 public:
  /// Fills the strip with copies of `first`, then hides `first`.
  void Start() override;
  /// Every `moveEvery` seconds moves the strip by `moveStep` along x.
  void Update() override;

  Engine::Handle<Engine::Image> first;
  float width = 0;
  float scaleMin = 1, scaleMax = 1;
  float yMin = 0, yMax = 0;
  float offsetMin = 1, offsetMax = 1;
  float moveEvery = 1;
  float moveStep = 0;
  float moveTimer = 0;
};

}  // namespace Ending
