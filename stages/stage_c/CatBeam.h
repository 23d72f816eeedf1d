#pragma once
// One eye laser: its glow at the eye, its stretched body and its end glow, pointed at a point of
// the path it follows.

#include "engine/core/Core.h"

namespace Engine {
class BezierSpline;
class SpriteRenderer;
}  // namespace Engine

namespace Game::StageC {

class CatBeam : public Engine::Component {
  ENGINE_COMPONENT(CatBeam)

  /// Points the laser at the path's point at `percent` of its length: the three parts turn
  /// toward it, the end glow moves onto it and the body stretches to it. Nothing without a path;
  /// the body keeps its length while the cat's scaler has no height.
  void Set(float percent);

  Engine::Handle<Engine::BezierSpline> path;
  Engine::Handle<Engine::SpriteRenderer> head, laser, tail;
  float width = 0.62f;
};

}  // namespace Game::StageC
