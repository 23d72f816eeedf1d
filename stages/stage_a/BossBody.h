#pragma once
// The stage-A boss's body: relays the body animation's events to the boss and its actions, makes
// the eyes glow, and lifts the body along its jump arc.

#include "battle/BossBody.h"
#include "engine/core/Core.h"
#include "engine/render/Material.h"

namespace Engine {
class SpriteRenderer;
}

namespace Game::StageA {

class Boss;

class BossBody : public Game::BossBody {
  ENGINE_COMPONENT(BossBody)

  /// Registers the body's animation events; both eyes take one own copy of eye1's material,
  /// glowing at redEye.
  void Awake() override;

  /// Eye glow, clamped to 0..10, written to the eye material's "_Power".
  void Eyes(float red);
  /// One arc of `height` over `duration` seconds (after `delay` when 0 < delay < duration): the
  /// body node rises along jumpCurve and lands with dust. Ignored while an arc runs.
  void Jump(float height, float duration, float delay);
  /// The howl pose (animator bool "AhWoo").
  void AhWoo(bool v);

  // ---- animation events ----
  void OnClawHit();
  /// Does nothing (the claw's end frame).
  void OnClawEnd();
  void OnShockEnd();
  /// The turn animation's flip: the picture now faces the boss's way; the turn is over.
  void OnBodyTurn();

  Engine::Handle<Boss> boss;
  Engine::Handle<Engine::SpriteRenderer> body;    ///< the body sprite (hidden during a dash)
  Engine::Handle<Engine::SpriteRenderer> shadow;  ///< the ground shadow
  bool isJump = false;  ///< a jump arc runs
  bool isTurn = false;  ///< a turn animation runs
  Engine::AnimationCurve jumpCurve{{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}};  ///< height over the arc
  Engine::Handle<Engine::GameObject> landDust;  ///< dust puff at each landing
  Engine::Handle<Engine::SpriteRenderer> eye1, eye2;
  Engine::MaterialPtr eyeMats;  ///< the eyes' shared own material
  float redEye = 1;             ///< the glow now, 0..10

 private:
  Engine::Routine JumpArc(float height, float duration, float delay);
  void Land();
};

}  // namespace Game::StageA
