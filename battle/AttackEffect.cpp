/*
 * Plays one hit effect as a single coroutine from Start to destruction; an empty handle skips its
 * own step and the rest goes on.
 */
#include "battle/AttackEffect.h"

#include <memory>

#include "battle/FrameAnimate.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/AlphaGroup.h"
#include "foundation/FrameRoutine.h"

using Dunek::Tavro::Routine::FrameRoutine;

void AttackEffect::Start() { StartCoroutine(Run()); }

Engine::Routine AttackEffect::Run() {
  // The burst waits for the sparks' animation to leave its first frame.
  Engine::WaitUntil moved{[this] {
    FrameAnimate* a = animate.Get();
    // Without an animation the wait ends at once, so the effect still plays out and removes
    // itself.
    return !a || a->frame > 0;
  }};
  co_yield moved;
  if (Engine::ParticleSystem* p = particle.Get()) p->Play(true);
  co_yield Engine::WaitForSeconds{delay};
  auto fade = std::make_shared<FrameRoutine>(fadeout, [this](float t) {
    if (AlphaGroup* group = alpha.Get()) group->Set(1 - t);
  });
  co_yield fade;
  Engine::Destroy(gameObject());
}
