#pragma once
// The hero's body: wraps the body's animator and receives the animation events of the strike
// and death animations.
//
// Animator parameters: integer "Face" (Front 0, Back 1, Left 2, Right 3) and the bools "Attack",
// "TeleOut", "TeleIn", "Teleport", "Mp0", "Hit", "Dead" and "BattleStart".

#include <string>
#include <vector>

#include "battle/Role.h"
#include "engine/core/Core.h"
#include "engine/render/Material.h"

namespace Engine {
class Animator;
class SpriteRenderer;
}  // namespace Engine

namespace Game::MyHero {

class Hero;
class HeadFlame;

class HeroBody : public Engine::Component {
  ENGINE_COMPONENT(HeroBody)

  /// Sets the animator bool `key`.
  void SetBool(const std::string& key, bool v);
  /// Sets the animator integer "Face".
  void Face(Role::FaceTo value);

  /// In stage D only, gives every body sprite its own copy of matHalf (the body can sink).
  void Start() override;
  /// Sinks the body into the ground in stage D ("_Down"); nothing elsewhere. Animation event.
  void HideHalf(float t);
  /// Tweens the body sprite's alpha to 1 (or 0) over `duration` of game time. Animation events.
  void FadeIn(float duration);
  void FadeOut(float duration);

  // ---- animation events of the strike and death animations ----
  /// The strike's hit frame: the hero's AttackHit, then the tap is used up.
  void AttackHit();
  /// The end of a strike animation.
  void AttackEnd();
  /// The hero falls: death sound, both head flames die out, the shadow goes.
  void OnDeadDown();
  void OnDeadFinish() {}

  /// Makes the events above reachable from the body's animations.
  void Awake() override;

  Engine::Handle<Hero> hero;
  Engine::Handle<Engine::SpriteRenderer> sprite;  ///< the body sprite
  std::vector<Engine::Handle<Engine::SpriteRenderer>> bodySprites;
  Engine::Handle<Engine::Animator> animator;
  Engine::Handle<Engine::SpriteRenderer> shadow;
  bool isHidden = false;
  Engine::MaterialPtr matHalf;
  Engine::MaterialPtr matHalfClone;
  Engine::Handle<HeadFlame> headL, headR;

 private:
  Engine::Routine FadeTo(float target, float duration);
  Engine::RoutineHandle coFade;
};

}  // namespace Game::MyHero
