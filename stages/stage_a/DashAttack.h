#pragma once
// A wind-up, then a straight dash at the hero across the arena that ends at a wall (or when its
// 0.7 s run is over). The dash's mover runs apart from the action's routine, so a chain lock does
// not stop a launched dash.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "stages/stage_a/BossAction.h"

namespace Engine {
class Collider2D;
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;
}  // namespace Engine

namespace Game::StageA {

class DashAttack : public BossAction {
  ENGINE_COMPONENT(DashAttack)

  /// Camera full out, turn to the hero, wind up (eyes, "Shock", charging, howl); the dash itself
  /// starts at the end of the wind-up pose (OnShockEnd). 1.25 times as fast in expert mode.
  void Act() override;
  /// Listens to the boss's contacts for walls; the eye trail is drawn with the roles.
  void init() override;
  /// The dash's hit, while the dash moves: at most one per dash.
  void Update() override;
  /// Ready, and the hero farther than minDistance.
  bool Check() override;
  /// The end of the wind-up pose (animation event): launches the dash.
  void OnShockEnd();
  /// Ends the dash and, while its run is current, the action.
  void OnDashEnd();
  /// The base end, and the wind-up's glow and particles go off; unless a launched dash still
  /// flies, the dash pose goes and the camera is back to normal.
  void End() override;

  Engine::Handle<Engine::SpriteRenderer> dashBody;  ///< shown instead of the body during the dash
  Engine::Handle<Engine::TrailRenderer> redEye;     ///< the eyes' light trail
  Engine::Handle<Engine::Collider2D> attackArea;
  Engine::Handle<Engine::ParticleSystem> charging;  ///< wind-up particles
  float speed = 50;          ///< units per second
  float speedMultiple = 1;   ///< 1.25 in expert mode
  float angle = 0;           ///< tilt of the current dash, degrees
  float angleHit = 0;        ///< turn given to the last knock-back, degrees
  float minDistance = 3;     ///< the action is offered only while the hero is farther
  Engine::Handle<Engine::GameObject> prefabSmoke;  ///< puff left where the dash starts
  bool hitwall = false;      ///< the boss's last new contact was with a wall
  Engine::RoutineHandle co;  ///< the running dash mover
  Engine::AudioClipPtr audioWoo;
  Engine::AudioClipPtr audioDash;

 private:
  class Mover;
  Engine::Routine WindUp();
  /// Stops a running dash and puts the body back; false when none ran.
  bool StopDash();
  std::shared_ptr<Mover> mover;  // kept so that ending the dash never frees a running wait
  int dashRun = -1;              // the run that launched the dash
  Engine::RoutineHandle glowing;  // the wind-up's eye glow, on the hub
};

}  // namespace Game::StageA
