#pragma once
// The stage-B entrance: the gate at the top of the cave opens, the boss steps down four steps
// while its dark silhouette lightens, the gate closes behind it and the boss strikes its pose.

#include "battle/WalkIn.h"

class Shake;
namespace Engine {
class TilemapRenderer;
}

namespace Game::StageB {

class WalkIn : public Game::WalkIn {
  ENGINE_COMPONENT(WalkIn)

  WalkIn() = default;
  WalkIn(const WalkIn&) = default;

  /// The core entrance (one frame), then the walk down from (0, 10.5) to (0, 6.5), the gate
  /// closing and the pose.
  Engine::Routine BossIn() override;
  /// The core hero, placed at (0, 0).
  MyHero::Hero* HeroBorn() override;
  /// The core boss, kinematic, at (0, 10.5), its silhouette shown.
  Boss* BossBorn() override;

  /// The silhouette goes from (46, 26, 32) to white over 2 s, then hides.
  Engine::Routine SilhouetteFade();
  /// The gate shakes 0.3 s (with a shake) and starts rising 4 units over 1.5 s; ends 0.8 s later.
  Engine::Routine GateOpen();
  /// The gate's layers go behind the roles and the gate starts sinking back over 1.5 s; with a
  /// shake it shakes 0.5 s after 0.2 s, without one it ends at once.
  Engine::Routine GateClose();

  Engine::Handle<Engine::GameObject> gate;
  Engine::Handle<::Shake> gateShake;
  Engine::Handle<Engine::TilemapRenderer> gateRender, frontRender, coverRender;
  bool finish = false;   ///< the entrance waits for it at its end; nothing sets it
  bool hasStep = false;  ///< one step may begin

  static constexpr float kTop = 10.5f;  ///< where the boss starts, above the gate
  static constexpr int kSteps = 4;

 private:
  Engine::Routine GateTween(Engine::Vec3 from, Engine::Vec3 to);
};

}  // namespace Game::StageB
