#pragma once
// The second stage's boss: a heavy dog with a hammer. It slams the ground with shock rings,
// jumps off the screen and falls onto the hero, dashes between fixed points, throws nails and
// walks up to the hero; in expert runs it also takes a counter stance that catches a strike.
// It registers its actions when it starts and lets the core scheduler pick them.

#include <string>

#include "battle/Boss.h"
#include "engine/audio/AudioClip.h"

class MapSfx;
namespace Engine {
class SpriteRenderer;
}

namespace Game::StageB {

class BossBody;
class BossDie;
class CounterAttack;
class DashAttack;
class HammerAttack;
class JumpAttack;
class ThrowAttack;
class WalkClose;

class Boss : public Game::Boss {
  ENGINE_COMPONENT(Boss)

  Boss() = default;
  Boss(const Boss&) = default;

  // ---- overrides of the core ----
  /// Registers the actions (hammer, jump, dash, the counter in expert runs only, throw, walk),
  /// runs the core start step and takes the facing value left without mirroring the mover.
  /// Before the battle has started the boss stays unscheduled (the walk-in enables it).
  void Start() override;
  /// Faces left, logs "FaceLeft" and shows the mover unmirrored.
  void FaceLeft() override;
  /// Faces right, logs "FaceRight" and mirrors the mover.
  void FaceRight() override;
  /// The role's overlap test; during the counter stance (not chain-locked) the stance may catch
  /// the strike, which then does nothing. A strike that lands flashes the body.
  bool Hit(Role* attacker, Engine::Collider2D* collider) override;
  using Role::Hit;
  /// The core death, then the stone (BossDie).
  void Dead() override;

  // ---- the boss's own ----
  /// Turns toward the hero, unless the hero stands straight above or below (80..100 degrees).
  void FaceToHero();
  /// The body's pose family ("Mode"); the step inside it goes back to 0.
  void BodyMode(int mode);
  /// The step inside the pose family ("Step").
  void BodyStep(int step);
  /// An active copy of the store's template `key` under the stage's effects at `at` with local
  /// `scale`; null (and a warning) without such a template.
  Engine::GameObject* Clone(const std::string& key, Engine::Vec2 at, Engine::Vec3 scale) const;

  // ---- fields ----
  Engine::Handle<BossBody> body;
  Engine::Handle<BossDie> diePlay;  ///< the death sequence, inactive until the death
  Engine::Handle<MapSfx> sfx;
  Engine::AudioClipPtr audioMoveStep;
  Engine::AudioClipPtr audioHammerDown;
  Engine::AudioClipPtr audioMoe;
  Engine::Handle<WalkClose> walkClose;
  Engine::Handle<HammerAttack> hammerAttack;
  Engine::Handle<JumpAttack> jumpAttack;
  Engine::Handle<DashAttack> dashAttack;
  Engine::Handle<CounterAttack> counterAttack;  ///< expert runs only
  Engine::Handle<ThrowAttack> throwAttack;
  Engine::Handle<Engine::SpriteRenderer> walkInBlackBody;  ///< the dark silhouette of the entrance
  Engine::AudioClipPtr audioStone;
};

}  // namespace Game::StageB
