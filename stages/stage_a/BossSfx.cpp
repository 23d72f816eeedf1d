/*
 * Plays one clip per cue, fired by the animation events registered in Awake or called directly, as
 * BossDie does for the death and BossBody for the landing.
 */
#include "stages/stage_a/BossSfx.h"

#include "engine/render/Animation.h"

namespace Game::StageA {

void BossSfx::Awake() {
  ::Sfx::Awake();
  Engine::AnimationEvents::Register<BossSfx>("AhWoo", &BossSfx::AhWoo);
  Engine::AnimationEvents::Register<BossSfx>("Die", &BossSfx::Die);
  Engine::AnimationEvents::Register<BossSfx>("JumpLand", &BossSfx::JumpLand);
}

void BossSfx::AhWoo() { Play(ahWoo); }
void BossSfx::Die() { Play(die); }
void BossSfx::JumpLand() { Play(jumpLand); }

}  // namespace Game::StageA
