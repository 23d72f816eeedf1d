#pragma once
// The entrance of a battle, one subclass per stage: makes the hero and the boss (invisible),
// opens the screen wipe, brings both in and starts the battle. Waits are in game time except
// `delay`, which is real time.

#include "engine/core/Core.h"
#include "services/state/HeroSkill.h"

namespace Game {

class Boss;
namespace MyHero {
class Hero;
class HeroSkill;
}  // namespace MyHero

class WalkIn : public Engine::Component {
  ENGINE_ABSTRACT_COMPONENT(WalkIn)

  WalkIn() = default;
  WalkIn(const WalkIn&) = default;

  // ---- virtual operations, in the order stages override them ----
  /// The whole entrance; started by the stage. The battle starts delay + heroDelay + bossDelay +
  /// timeToBattle seconds after it began, whatever the boss's entrance still does.
  virtual Engine::Routine Run();
  /// The hero's entrance (Hero::WalkIn).
  virtual Engine::Routine HeroIn();
  /// The boss's entrance; the base waits one frame. Stages fade the boss in here.
  virtual Engine::Routine BossIn();
  /// Copies the hero under transRoles at (0, -1.35), invisible, with the run's skill.
  virtual MyHero::Hero* HeroBorn();
  /// Copies the boss under transRoles at (0, 3), invisible.
  virtual Boss* BossBorn();

  /// Adds to `hero` the skill component that `skill` names: chain lock, extra life,
  /// invulnerability, power strike, and bullet time for anything else.
  static MyHero::HeroSkill* AddSkill(Engine::GameObject* hero, HeroSkill skill);

  Engine::Handle<Engine::GameObject> prefabHero;
  Engine::Handle<Engine::GameObject> prefabBoss;
  Engine::Handle<Engine::Transform> transRoles;  ///< parent of hero and boss
  float camsize = 0;      ///< camera size of the walk-in; 0 or less: the camera's sizeShot
  float delay = 0;        ///< real seconds before the wipe opens
  float heroDelay = 0.2f;
  float bossDelay = 1;
  float timeToBattle = 3;  ///< from the start of the boss's entrance to the battle
};

}  // namespace Game
