#pragma once
// The giant ball: falls from the sky onto where the hero stood, and once landed waits for the
// hero's strikes; a strike bats it away, into the cat's head when the line meets it (which
// knocks the cat down with its shy face) or 20 units on.

#include "engine/audio/AudioClip.h"
#include "stages/stage_c/CatBall.h"

namespace Game::StageC {

class BigBall : public CatBall {
  ENGINE_COMPONENT(BigBall)

  void Update() override;
  /// Stops listening to the hero's strikes, however the ball goes.
  void OnDestroy() override;

  /// Starts the fall from where the ball is toward `to`.
  void Fall(Engine::Vec2 to);
  /// A strike of the hero that missed the cat: bats the ball when the strike overlaps it.
  void OnHeroAttack();
  /// The flight after a strike along `dir`.
  void HitBall(Engine::Vec2 dir);
  /// Flies into the cat's head; there the strike's damage and the shy stun (not after the end of
  /// the battle or on a dead cat), then the bounce.
  void HitTheHead();
  /// Flies `dis` along `dir`, fades and goes.
  void HitAndFly(Engine::Vec2 dir, float dis);
  /// Bounces up and outward off the head, fades and goes.
  void HitAndBounce(Engine::Vec2 dir);

  bool letFall = false;
  bool onLand = false;
  float fall = 0;     ///< units per frame
  float hitFly = 1;
  Engine::AudioClipPtr audioLand, sfxHitBall;

 private:
  void Listen(bool on);
  int listener = 0;
};

}  // namespace Game::StageC
