#pragma once
// The base of a fireball pattern: a self-running object that makes its balls, sets them flying
// at a speed that ramps up over its first `slow` seconds, and ends the boss's fireball action.

#include "battle/TimeLag.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"

namespace Game::StageA {

class Fireball;
class FireballAttack;

class FireballAttackMode : public Engine::Component, public ITimeLag {
  ENGINE_ABSTRACT_COMPONENT(FireballAttackMode)

  /// Takes the run of the fireball action that made it.
  void Awake() override;
  /// The flight: the speed factor of this frame, handed to ModeUpdate.
  void Update() override;

  /// The pattern's own slow-down timer, made on demand.
  TimeLag* GetLag() override;
  /// Slows the pattern to `percent` for `duration` seconds.
  TimeLag* Lag(float duration, float percent) override;
  /// One frame of flight at speed factor `speed`; empty in the base.
  virtual void ModeUpdate(float speed) { (void)speed; }
  /// A ball of the pattern hit the hero; nothing by default.
  virtual void OnFireballHit() {}

  /// A copy of `prefab` as a child of the pattern at local `pos`, scale 1, with its T.
  template <class T>
  T* BurnUp(Engine::Vec2 pos);

  Engine::Handle<Engine::GameObject> prefab;  ///< the fireball
  Engine::Handle<FireballAttack> attack;      ///< the boss's fireball action
  float speed = 8;   ///< base speed factor
  float slow = 1;    ///< length of the start-up, seconds
  Engine::AnimationCurve speedCurve{{0, 0, 0, 0}, {1, 1, 2, 0}};  ///< speed factor over the start-up
  float timer = 0;   ///< seconds of flight
  bool fly = false;
  Engine::Handle<TimeLag> lag;
  float speedPercent = 1;
  Engine::AudioClipPtr sfxFire;
  Engine::AudioClipPtr sfxBurnUp;
  Engine::AudioClipPtr sfxBurnFly;

 protected:
  /// A made ball: wired to OnFireballHit.
  Fireball* MakeBall(Engine::Vec2 pos);
  /// Ends the fireball action, unless the run that made this pattern is already over.
  void EndAction();
  /// Starts flying with its sounds.
  void Launch();

 private:
  Engine::GameObject* Copy(Engine::Vec2 pos);
  int run = -1;  // the fireball action's run that made the pattern
};

template <class T>
T* FireballAttackMode::BurnUp(Engine::Vec2 pos) {
  Engine::GameObject* copy = Copy(pos);
  return copy ? copy->GetComponent<T>() : nullptr;
}

}  // namespace Game::StageA
