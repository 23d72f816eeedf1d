#pragma once
// Eight accelerating dashes between fixed points of the arena; the boss's contact area hurts the
// hero at most once per dash.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "stages/stage_b/BossAction.h"

namespace Game {
class SfxRap;
}

namespace Game::StageB {

class DashAttack : public BossAction {
  ENGINE_COMPONENT(DashAttack)

  /// Without points the action ends at once.
  void Act() override;
  /// The contact test, every frame while the action runs.
  void Update() override;
  /// The core end; the running sound and the contact area go off however the action ends.
  void End() override;
  /// One dash to `to` over `sec` seconds with the contact area on; a camera slap at its end.
  Engine::Routine DashTo(Engine::Vec2 to, float sec);
  /// The length of a dash from `from` to `to` at speed figure `v`: distance x 16 / v seconds.
  static float DashTime(Engine::Vec2 from, Engine::Vec2 to, float v);

  Engine::Handle<Engine::Collider2D> area;
  std::vector<Engine::Vec2> points{{-2, 5.5f}, {2, 5.5f}, {-2, -7.5f}, {2, -7.5f},
                                   {-6.5f, 1}, {-6.5f, -3}, {6.5f, 1},  {6.5f, -3}};
  float veocity = 10;     ///< speed figure of the first dash
  float accelerate = 1;   ///< added after every dash
  float rest = 0.25f;     ///< pause after each dash
  int count = 8;          ///< dashes per attack
  float waitReady = 1.7f; ///< wind-up before the first dash
  Engine::AudioClipPtr audioHitWall;
  Engine::Handle<SfxRap> audioRun;  ///< the running sound, on during the dashes

 private:
  Engine::Routine Run();
  void Quiet();
};

}  // namespace Game::StageB
