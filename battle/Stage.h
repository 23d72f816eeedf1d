#pragma once
// The base of each stage's stage object: registers itself with the hub, sets the music, prepares
// the HUD's bars from GameData and starts the walk-in; later switches the battle to Win or Lose
// and starts the win or lose sequence, and empties its effects on a revive. The stage's object
// also carries one WalkIn subclass, a WalkWin and a WalkLose.

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"
#include "services/state/BattleStage.h"

namespace Game {

class StageFloor;

class Stage : public Engine::Component {
  ENGINE_ABSTRACT_COMPONENT(Stage)

  Stage() = default;
  Stage(const Stage&) = default;

  // ---- virtual operations, in the order stages override them ----
  /// Registers with the hub, music, the HUD's bars, then the walk-in's Run on the stage.
  void Start() override;
  void Update() override {}
  /// Battle state Lose and the lose sequence. Called by the hero's death.
  virtual void Lose();
  /// Battle state Win, nextStage + 1, and the win sequence when the stage has a WalkWin.
  virtual void Win();
  /// Destroys every transient object under `effects`.
  virtual void Revive();
  /// Keeps a point on the floor; the base returns it unchanged.
  virtual Engine::Vec2 KeepInside(Engine::Vec2 point, float edge);

  // ---- fields ----
  BattleStage index = BattleStage::A;  ///< sent with the battle reports
  Engine::Handle<StageFloor> floor;
  Engine::Handle<Engine::Transform> effects;  ///< parent of effects, projectiles and pickups
  Engine::Handle<Engine::Transform> worlds;   ///< parent of world-space objects (the hit sparks)
  Engine::Handle<Engine::GameObject> battle;  ///< the battle world; hidden behind the lose screen
  Engine::Handle<Engine::GameObject> lose;    ///< the lose screen, built by the loader
  Engine::AudioClipPtr bgmIntro, bgmLoop;
  bool IsFixedCamera = false;  ///< the camera stays scripted while the battle runs
};

}  // namespace Game
