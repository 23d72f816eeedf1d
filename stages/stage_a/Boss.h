#pragma once
// The first stage's boss: a howling beast that hops about a fixed rectangle of the arena, claws
// and dashes at the hero, breathes fireballs, sets bombs and, at four hit-point thresholds, opens
// a lava pit. It registers its seven actions when it starts and lets the core scheduler pick them;
// after every hit that does not kill it, the lava action goes to the head of the queue.

#include <memory>

#include "battle/Boss.h"
#include "engine/audio/AudioClip.h"

namespace Game::StageA {

class BossBody;
class BossDie;
class BossSfx;
class ClawAttack;
class DashAttack;
class FireballAttack;
class JumpAway;
class LavaAttack;
class NearExplosion;
class WideExplosion;

class Boss : public Game::Boss {
  ENGINE_COMPONENT(Boss)

  Boss() = default;
  Boss(const Boss&) = default;

  // ---- overrides of the core ----
  /// Registers the seven actions (in the order of the fields below), runs the core start step and
  /// faces left. Before the battle has started the boss stays hidden and unscheduled.
  void Start() override;
  /// Faces left; a boss that faced right first plays its turn (the picture flips at OnBodyTurn).
  void FaceLeft() override;
  void FaceRight() override;
  /// The role's timed move to the point clamped into the movement rectangle.
  void MoveTo(Engine::Vec2 to, float duration) override;
  /// The role's overlap test; a hit flashes the body.
  bool Hit(Role* attacker, Engine::Collider2D* collider) override;
  using Role::Hit;
  /// Pushes the boss straight away from the hero, turned by `angleOffset` degrees; `direction` is
  /// ignored. A boss standing on the hero is not pushed.
  void KnockBack(Engine::Vec2 direction, float force, float angleOffset) override;
  /// The core death, then the death sequence (BossDie) and the death cry.
  void Dead() override;
  /// The role's chain lock; the body howls while locked and leaves the lava poses.
  void ChainLock(bool v) override;
  /// The core damage; after a hit that leaves the boss alive the lava action is queued first.
  bool Damage(int point) override;
  /// Ends the current action and puts the boss back at startPoint (a revive).
  void BackToStartPoint() override;

  // ---- the boss's own ----
  /// Turns toward the hero, unless the hero stands straight above or below (80..100 degrees).
  void FaceToHero();
  /// The turn animation's flip, without ending the turn.
  void OnBodyTurn();
  /// Mirrors the picture: the art faces left; the eyes follow the world mirroring.
  void FlipBody(bool left);
  /// The point moved into the movement rectangle limitTL..limitBR.
  Engine::Vec2 Clamp(Engine::Vec2 to) const;
  /// One hop toward the clamped point; returns its length in seconds, 0 when the boss is already
  /// within 0.1 of it (no hop).
  float JumpTo(Engine::Vec2 to);

  // ---- fields ----
  Engine::Handle<BossBody> body;
  Engine::Handle<BossDie> diePlay;  ///< the death sequence, inactive until the death
  Engine::Handle<BossSfx> sfx;
  Engine::Handle<JumpAway> jumpAway;
  Engine::Handle<ClawAttack> clawAttack;
  Engine::Handle<DashAttack> dashAttack;
  Engine::Handle<FireballAttack> fireball;
  Engine::Handle<NearExplosion> nearExplosion;
  Engine::Handle<WideExplosion> wideExplosion;
  Engine::Handle<LavaAttack> lavaAttack;
  Engine::Vec2 limitTL{-7, 7.3f};  ///< top-left corner of the movement rectangle
  Engine::Vec2 limitBR{7, -8.5f};  ///< bottom-right corner
  float jumpMax = 5;               ///< longest single hop, world units
  Engine::AudioClipPtr sfxHoldCall;  ///< the fireball breath starts
  Engine::AudioClipPtr sfxJump;
  Engine::AudioClipPtr sfxDead;
  Engine::Vec2 startPoint;  ///< local position taken by BackToStartPoint
};

}  // namespace Game::StageA
