#pragma once
// One summoned bat: a small actor that runs at most one flight behaviour at a time (dash, edge,
// circling the boss's ring, a shift along the edge, flying away). While a behaviour makes it
// harmful, touching it hurts the hero, at most once a second. Bats stay for the whole battle.

#include <string>

#include "engine/core/Core.h"

class FrameAnimate;
namespace Engine {
class BoxCollider2D;
}

namespace Game::StageD {

class Beam;
class FlyAround;
class FlyAway;
class FlyBat;
class FlyBoss;
class FlyEdge;
class FlyThrough;
class ShakeFly;

class Bat : public Engine::Component {
  ENGINE_COMPONENT(Bat)

  Bat() = default;
  Bat(const Bat&) = default;

  /// `last` is where the bat stands.
  void Awake() override;
  /// Facing to the motion, then the contact with the hero.
  void LateUpdate() override;

  /// The frame animation's key ("Fly", "FlyRed", "Dash", "Beam").
  std::string Animate() const;
  /// Switches the clip (restarting it when the key changes).
  void Animate(const std::string& key);
  Engine::Vec2 Position() const;
  /// A behaviour has been started and has not ended.
  bool IsAction() const;

  /// Makes `behaviour` the current one, not ended, enabled.
  void StartBehaviour(FlyBat* behaviour);
  /// Drops the current path, disables all five behaviours (a stopped behaviour counts as ended)
  /// and clears fixedFace.
  void StopBehaviour();

  StageD::FlyThrough* FlyThrough(Engine::Transform* target);
  /// Switches to the edge behaviour unless it already runs; returns it.
  StageD::FlyEdge* FlyEdge();
  StageD::FlyAround* FlyAround(float p);
  StageD::FlyBoss* FlyBoss();
  void FlyAway(Engine::Transform* target);
  /// A beam at the bat under the stage's effects, turned to `direction`; null without a template.
  Beam* BeamRay(Engine::Vec2 direction, float delay, float duration);
  /// The art faces left.
  void FaceLeft();
  void FaceRight();

  // ---- fields ----
  Engine::Handle<FrameAnimate> animate;
  Engine::Handle<ShakeFly> shake;
  Engine::Handle<Engine::BoxCollider2D> box;  ///< the contact box
  bool couldHit = false;  ///< touching the bat hurts the hero
  float lastHit = 0;      ///< game time of the last landed contact
  Engine::Handle<FlyBat> fly;  ///< the behaviour started last
  Engine::Handle<StageD::FlyAway> flyAway;
  Engine::Handle<StageD::FlyThrough> flyThrough;
  Engine::Handle<StageD::FlyEdge> flyEdge;
  Engine::Handle<StageD::FlyAround> flyAround;
  Engine::Handle<StageD::FlyBoss> flyBoss;
  float flySpeed = 15;
  Engine::Vec2 direction;  ///< heading of straight flight
  bool fixedFace = false;
  Engine::Vec2 last;       ///< position at the end of the previous frame
  bool stayEdge = true;
  Engine::Handle<Engine::GameObject> prefabBeam;
};

}  // namespace Game::StageD
