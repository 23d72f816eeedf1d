#pragma once
// One of the two flames on the hero's head: goes behind the head when the hero looks up, picks
// one of two flame shapes at each loop, and dies out with smoke when the hero falls.

#include "engine/core/Core.h"

class AlphaGroup;
class AlphaObject;
namespace Engine {
class Animator;
class SortingGroup;
class SpriteRenderer;
}  // namespace Engine

namespace Game::MyHero {

class HeadFlame : public Engine::Component {
  ENGINE_COMPONENT(HeadFlame)

  /// Sorting order -1 while the hero faces Back, else 0.
  void Update() override;
  /// Animation event: one of the two flames at random, and a random animator speed 0.8..1.2.
  void OnFlameStart();
  /// Smoke up over 0.35 s, 0.75 s, then the flame fades out over 1 s (game time).
  Engine::Routine FlameDead();
  /// Back to the living flame at once (the revive).
  void Revive();

  /// Makes OnFlameStart reachable from the flame's animation.
  void Awake() override;

  Engine::Handle<Engine::SortingGroup> sorting;
  Engine::Handle<Engine::Animator> animator;
  Engine::Handle<Engine::SpriteRenderer> flameA, flameB;
  Engine::Handle<AlphaObject> smokeA, smokeB;
  Engine::Handle<AlphaGroup> alpha;

 private:
  void SetSmoke(float multiple);
};

}  // namespace Game::MyHero
