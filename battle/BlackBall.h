#pragma once
// A homing black ball that hurts the hero on contact. Nothing of stage A throws it; its thrower
// (the stage-E boss) copies its template, awaits Ready, sets `direction` (a unit vector) and calls
// GoGoFly, and may change speedFly, speedRotate and followHero at any time. The ball hurts on
// behalf of the battle's boss, whoever that is.

#include "battle/RigidEvent.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"

namespace Engine {
class Collider2D;
}

namespace Game {
class SfxRap;
}

namespace Game {

class BlackBall : public Engine::Component {
  ENGINE_COMPONENT(BlackBall)

  /// Flight, hits and the end shrink, once GoGoFly was called.
  void Update() override;

  /// Grows in over scaleTime along scaleCurve, then enables the ball component.
  Engine::Routine Ready();
  /// Sets off (plays sfxStart).
  void GoGoFly();

  float scaleTime = 1;
  Engine::AnimationCurve scaleCurve{{0, 0, 0, 0}, {1, 1, 0, 0}};
  Engine::Handle<Engine::Collider2D> box;  ///< hit area
  bool couldDamage = true;
  float speedFly = 8;     ///< units per second
  float speedRotate = 3;  ///< turn toward the hero, radians per second
  float life = 8;         ///< seconds of flight left
  bool goFly = false;
  bool followHero = true;
  Event<> hit;  ///< the ball hit the hero
  Event<> end;  ///< raised once, when life runs out
  bool dead = false;  ///< the end shrink has begun
  float deadA = 0, deadB = 0;  ///< start and end of the end shrink, game time
  Engine::Vec2 direction{0, 0};  ///< flight direction; its length scales the speed
  Engine::Handle<SfxRap> audioFlying;  ///< flying sound, stopped at the end
  Engine::AudioClipPtr sfxStart;

  /// `current` turned toward `target` by at most `maxRadians`, keeping its length; a zero
  /// vector stays zero.
  static Engine::Vec2 RotateTowards(Engine::Vec2 current, Engine::Vec2 target, float maxRadians);
};

}  // namespace Game
