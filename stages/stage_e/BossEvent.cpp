/*
 * Lets animation clips fade the boss's ground shadow: Awake binds two event names to the methods,
 * and each does nothing when alphaShadow has no target.
 */
#include "stages/stage_e/BossEvent.h"

#include "engine/render/Animation.h"
#include "foundation/AlphaGroup.h"

namespace Game::StageE {

void BossEvent::Awake() {
  Engine::AnimationEvents::Register<BossEvent>("ShadowFadeOut", &BossEvent::ShadowFadeOut);
  Engine::AnimationEvents::Register<BossEvent>("ShadowFadeIn", &BossEvent::ShadowFadeIn);
}

void BossEvent::ShadowFadeOut() {
  if (AlphaGroup* a = alphaShadow.Get()) a->FadeOut(0.3f);
}

void BossEvent::ShadowFadeIn() {
  if (AlphaGroup* a = alphaShadow.Get()) a->FadeIn(0.3f);
}

}  // namespace Game::StageE
