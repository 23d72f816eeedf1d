#pragma once
// Dashes straight across the whole arena at the hero's height: one from where the boss stands,
// one pass from outside (three when enraged), then a return dash from outside to just past the
// centre. The boss is free to leave the floor from its first dash on, for the rest of the battle.

#include "engine/audio/AudioClip.h"
#include "stages/stage_e/BossAction.h"

namespace Game::StageE {

class AttackB : public BossAction {
  ENGINE_COMPONENT(AttackB)

  void Act() override;
  /// The core clearing, then the sword's area off.
  void Clear() override;
  /// While the sword is live: a hit pushes the hero away from the sword's area.
  void Update() override;

  /// The dash from the boss's sword height to x = 20 on the side it faces (-20 facing left).
  void Straight();
  /// The point outside the arena on the boss's side (x -20 or 20) at the hero's sword height.
  Engine::Vec2 GetOutside() const;
  /// The dash from `a` to `b` with the sword live: `speed` units per second, 1.35 times that
  /// when enraged.
  Engine::Routine Spike();
  /// The return dash's end: b = (-(a.x / |a|) x r, a.y), |a| being the length of the vector a,
  /// so b lies r past the centre on the far side (a little off in x since a.y is not 0).
  static Engine::Vec2 ReturnPoint(Engine::Vec2 a, float r);

  float speed = 30;  ///< units per second
  Engine::Handle<Engine::Collider2D> boxSword;
  Engine::Vec2 a, b;  ///< start and end of the current dash
  float offY = 0.6f;  ///< the dash runs this far below the reference height
  float waitFirst = 2;  ///< the held pose before the first dash
  bool checkSword = false;
  Engine::AudioClipPtr audioDashStart, audioDashSword, sfxReadyHold;

 private:
  Engine::Routine Run();
};

}  // namespace Game::StageE
