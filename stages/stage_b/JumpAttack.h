#pragma once
// A jump off the screen and a fall onto the spot where the hero stood when the fall began: the
// landing hurts the hero there, cracks the ground and slaps the camera. While away the boss
// cannot be struck; however the action ends, the boss comes back visible and hittable.

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "stages/stage_b/BossAction.h"

namespace Game::StageB {

class JumpAttack : public BossAction {
  ENGINE_COMPONENT(JumpAttack)

  void Act() override;
  /// The core end; a boss ended while away (a chain lock, a revive, its death) gets back its hit
  /// box, its alpha, its animator speed, its idle pose, its mover and shadow on the ground.
  void End() override;

  Engine::Handle<Engine::GameObject> shadow;  ///< the ground shadow, scaled during the jump
  float jumpHigh = 1;     ///< height of the lift-off
  float animeSecA = 0.5f; ///< length of the lift-off
  float animeSecB = 0.5f; ///< length of the fall
  float waitJump = 1;     ///< wait before the lift-off
  float waitSky = 1;      ///< time off screen
  Engine::SpritePtr fallSprite;  ///< the body's picture while falling
  Engine::Handle<Engine::Collider2D> landArea;  ///< the landing's hit area, active only as it lands
  Engine::AudioClipPtr audioJump;
  Engine::AudioClipPtr audioLand;

  /// The boss is off the ground (its hit box off) until the landing.
  bool IsAway() const { return away; }

 private:
  Engine::Routine Run();
  void Land();
  void Restore();
  bool away = false;
};

}  // namespace Game::StageB
