#pragma once
// The player character. A ground tap teleports it there for 1 mana, and while it is away it
// cannot be hit (the teleport is the dodge); a tap on the boss makes it rush in and strike, and
// taps during a strike chain up to four steps. Every boss attack reaches it through Hit; hit and
// mana points live in the HUD's pips.

#include <memory>
#include <string>
#include <vector>

#include "battle/Role.h"
#include "engine/core/Core.h"

class AlphaGroup;
class AttackEffectGroup;
class FadeElement;
class MapSfx;

namespace Engine {
class AudioClip;
class ParticleSystem;
}  // namespace Engine

namespace Game {

class Boss;
namespace UI {
class HeroHp;
class HeroMp;
}  // namespace UI

namespace MyHero {

class BodyHalf;
class HeroBody;
class HeroOutline;
class HeroSkill;
class Teleport;

class Hero : public Role {
  ENGINE_COMPONENT(Hero)

  Hero() = default;
  Hero(const Hero&) = default;

  // ---- overrides of Role ----
  /// Faces down, binds the HUD pips and the boss, shows the ring while the extra life is held,
  /// and stays hidden and disabled until the walk-in reveals it.
  void Start() override;
  /// The floor test, then (in Play) the timers and mana.
  void Update() override;
  void FaceDown() override;
  void FaceUp() override;
  void FaceLeft() override;
  void FaceRight() override;
  /// A boss attack by collider: false once the battle has ended, without a collider, while
  /// invulnerable, or when the collider misses the hero's box.
  bool Hit(Role* attacker, Engine::Collider2D* collider) override;
  /// A boss attack by ray (stage D's beams).
  bool Hit(Role* attacker, const Engine::Ray2D& ray, float length) override;
  /// Camera shake, and a push unless the extra life was just used.
  void KnockBack(Engine::Vec2 direction, float force, float angleOffset) override;
  /// Once: the role dies, the body shows it and the stage loses; nothing once the battle ended.
  void Dead() override;
  /// Adds a TimeLag on demand; its end sets the body animator's speed back to 1.
  TimeLag* GetLag() override;
  TimeLag* Lag(float duration, float percent) override;

  using Role::Hit;
  using Role::MoveTo;

  // ---- commands ----
  /// True at 0 hit points or fewer.
  bool IsDead() const;
  /// The teleport to a ground point, for 1 mana. Refused while teleporting, hurt or out of mana.
  void MoveTo(Engine::Vec2 point);
  /// A tap on the boss with its ray-cast hit.
  void AttackEvent(const Engine::RaycastHit2D& hit);
  /// Starts or continues a strike toward attackPoint; also the strike-end event.
  void AttackEvent();
  /// The strike's hit frame (animation event).
  void AttackHit();
  /// The end of a strike animation (animation event, through the body).
  void AttackEnd();
  /// Stops the rush and resets the combo (can be bound to an animation event).
  void AttackSuspend();
  /// Rolls the strike's damage and deals it; true when damage was dealt.
  bool HitBoss();
  /// Hit sparks at the transform's position.
  void HitEffect(Engine::Transform* at);
  /// The dodge or the hurt; false for a dodge.
  bool Hit(Role* attacker);
  /// The hurt reaction: the extra life, the stun, death.
  void Hit();
  void FaceToBoss();
  void FaceToPoint(Engine::Vec2 point);
  /// The entrance: the landing effect, then fade in.
  Engine::Routine WalkIn();
  /// The first hit from `a` toward `b` (layer "Logic", length 50) tagged "Boss" or "Hitable";
  /// an empty hit when there is none.
  Engine::RaycastHit2D Raycast(Engine::Vec2 a, Engine::Vec2 b) const;

  // ---- fields ----
  Engine::Handle<HeroBody> body;
  Engine::Handle<AlphaGroup> alpha;
  Engine::Handle<BodyHalf> bodyHalf;   ///< blink after a hurt
  Engine::Handle<HeroSkill> skill;     ///< added by the walk-in
  Engine::Handle<HeroOutline> outline;
  Engine::Handle<FadeElement> angelRing;  ///< shown while the extra life is held
  Engine::Handle<UI::HeroHp> heroHp;
  Engine::Handle<UI::HeroMp> heroMp;
  bool isTeleport = false;
  bool isHidden = false;  ///< out of sight during a teleport: hits become dodges
  bool isHit = false;     ///< the hurt stun runs
  float incredible = 0;   ///< seconds of invulnerability left
  float idleMp = 0.5f;    ///< countdown to the next mana step
  float hitResume = 1;    ///< length of the hurt stun
  bool goldBody = false;  ///< the power skill: no stun
  bool emptyMp = false;   ///< mana ran out: no teleport, no strike until the refill
  Engine::AnimationCurve attackCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);  ///< easing of the rush
  Engine::Handle<::Game::Boss> boss;
  Engine::RoutineHandle coAttack;  ///< the running rush
  Engine::Handle<Engine::Collider2D> attackCollider;  ///< set only while Control::onHeroAttack is raised
  bool isAttack = false;
  bool attackTap = false;
  Engine::Vec2 attackPoint;
  int attackStep = 0;  ///< combo step 0 to 3
  float powerUp = 1;   ///< damage multiplier
  float lengthFront = 1, lengthBack = 1, lengthSide = 1;  ///< reach facing down, up, sideways
  std::vector<Engine::Handle<Engine::Collider2D>> attackFront, attackBack, attackSide;  ///< per combo step
  float dodgeDisable = 0;    ///< seconds until dodge stars may show again
  float dodgeBonusTime = 0;  ///< seconds left in which a dodge pays souls
  float bulletTime = 1;      ///< the hero's own time factor under slow motion
  Engine::Handle<Engine::ParticleSystem> dustParts;
  Engine::Handle<AttackEffectGroup> attackEffect;
  float reviveWait = 0;  ///< seconds in which knock-backs are ignored after the extra life
  Engine::Handle<MapSfx> sfx;
  std::shared_ptr<Engine::AudioClip> audioDash, audioAttack, audioAttackLast, audioDead, audioLand, audioHit,
      audioHitDie, sfxReviveSkill, sfxSkillUse;

 private:
  Engine::Routine TeleportTo(Engine::Vec2 point);
  Engine::Routine RushTo(Engine::Vec2 point);
  /// The landing effect "Teleport IN" at `point` (gone after 0.6 s); empty without the template.
  Engine::Handle<MyHero::Teleport> SpawnLanding(Engine::Vec2 point);
  /// The strike collider of the current facing and combo step, or null.
  Engine::Collider2D* StrikeCollider() const;
  void SetFace(FaceTo to, bool mirrored);
  Engine::Animator* BodyAnimator() const;
  void SetBool(const char* key, bool v);
  void PlaySound(const std::shared_ptr<Engine::AudioClip>& clip);
  void SetFlamesAlpha(float a);
  void FadeFlames(bool in, float duration);
  /// An active copy of the store's template `key` under the stage's effects at `at`.
  Engine::GameObject* CloneFromStore(const std::string& key, Engine::Vec3 at);
};

}  // namespace MyHero
}  // namespace Game
