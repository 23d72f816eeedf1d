#pragma once
// The fifth stage's boss: a dark knight with a sword who rushes, vanishes and reappears, throws
// black balls and, once enraged, darkens the arena for a storm of slashes. It registers its seven
// actions (AttackA to AttackG) when it starts and lets the core scheduler pick them. Its body and
// sword carry a red glow that rises once when it becomes enraged, it leaves afterimages along
// every movement, and while hidden it cannot be attacked.

#include <vector>

#include "battle/Boss.h"
#include "engine/audio/AudioClip.h"

class AlphaGroup;
class BodyFlash;
namespace Engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace Engine

namespace Game {
class Shadow;
}

namespace Game::StageE {

class BossDie;

class Boss : public Game::Boss {
  ENGINE_COMPONENT(Boss)

  Boss() = default;
  Boss(const Boss&) = default;

  // ---- overrides of the core ----
  /// Moves extraWorld under the stage's floor, registers AttackA to AttackG, runs the core start
  /// and gives both glow layers their own materials ("_Power" 1.2 on the body, 2.2 on the sword).
  void Start() override;
  /// The scheduler, then the enraged glow and particles, then the afterimages.
  void Update() override;
  /// The base facing, then `flip` unmirrored.
  void FaceLeft() override;
  /// The base facing, then `flip` mirrored.
  void FaceRight() override;
  /// The core death, then the death sequence of bossDie as a routine of the boss.
  void Dead() override;
  /// False while the boss is hidden.
  bool CouldAttack() const override;
  /// Flashes the body for damage above 0, then the core damage.
  bool Damage(int point) override;

  // ---- the boss's own ----
  /// An afterimage of the body at `position` under the stage's effects; null without the
  /// "Shadow" template. The boss keeps the copies it makes: one that has faded is shown again.
  Shadow* BodyShadow(Engine::Vec2 position);
  /// The black balls still in play: forgets those that are gone (ended or destroyed, by a revive
  /// for one) and counts the rest.
  int LiveBlacks();
  /// True while facing right (the art faces left).
  bool FacingRight() const { return face == FaceTo::Right; }

  // ---- fields ----
  Engine::Handle<Engine::Transform> flip;  ///< mirrored by the facing operations
  Engine::Handle<Engine::SpriteRenderer> body;  ///< copied by the afterimages; hidden in the dark phase
  Engine::Handle<BodyFlash> flash;
  Engine::Handle<Engine::SpriteRenderer> bodyRed, swordRed;  ///< the glow layers ("_Power")
  Engine::Handle<AlphaGroup> bodyShadow;  ///< the ground shadow
  float rushSpeed = 10;  ///< units per second of the rush
  std::vector<Engine::Handle<Engine::GameObject>> blacks;  ///< black balls thrown and not yet ended
  Engine::Handle<Engine::GameObject> extraWorld;  ///< moved under the stage's floor at start
  bool hideFromAttack = false;  ///< hidden: no attacks, no afterimages, no enraged particles
  bool crazyRed = false;        ///< the enraged glow has been started
  Engine::Handle<Engine::ParticleSystem> crazyParticles;  ///< inactive until the glow has risen
  bool withShadow = true;
  float shadowInterval = 0.1f;  ///< units between afterimages
  Engine::Vec2 lastShadow{0, 0};
  Engine::Handle<BossDie> bossDie;
  Engine::AudioClipPtr audioMove1, audioMove2;  ///< start and end of a rush
  std::vector<Engine::Handle<Shadow>> shadowPool;  ///< the afterimages made so far, shown or put away

 private:
  void CrazyGlow();
  void Afterimages();
  Shadow* PutAwayShadow(Engine::Transform* effects);

  std::vector<Engine::ParticleSystem*> crazyEach;  // filled and emptied each frame; kept for its storage
  size_t nextShadow = 0;  // where the search for a put-away afterimage starts
};

}  // namespace Game::StageE
