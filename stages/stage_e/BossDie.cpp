/*
 * Plays the boss's death as one timed coroutine that steps the animator from 0 to 3 and then wins
 * the stage. The waits add up as 0.4 + 4.2 + 2.4 + 0.35 + 1 = 8.35 s. The boss, its particles and
 * its shadow are reached through handles tested at use, since they may vanish during a wait.
 */
#include "stages/stage_e/BossDie.h"

#include <memory>

#include "battle/Control.h"
#include "battle/Stage.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/AlphaGroup.h"
#include "foundation/FrameRoutine.h"
#include "stages/stage_e/Boss.h"

namespace Game::StageE {

Engine::Routine BossDie::Run() {
  Engine::Handle<Boss> b = boss;
  auto pose = [b](int step) {
    Engine::Animator* a = b ? b->animator.Get() : nullptr;
    if (!a) return;
    // Mode is set with the first pose only; later calls just advance Step within it.
    if (step == 0) a->SetInteger("Mode", 100);
    a->SetInteger("Step", step);
  };
  pose(0);
  co_yield Engine::WaitForSeconds{0.4f};
  pose(1);
  co_yield Engine::WaitForSeconds{4.2f};
  pose(2);
  if (Boss* x = b.Get()) {
    x->crazyRed = false;
    if (Engine::ParticleSystem* p = x->crazyParticles.Get()) {
      p->Stop(true);
      // Passing true includes inactive children, so systems that are not showing have their
      // emission turned off too.
      for (Engine::ParticleSystem* each : p->GetComponentsInChildren<Engine::ParticleSystem>(true))
        each->emission.enabled = false;
    }
  }
  co_yield Engine::WaitForSeconds{2.4f};
  pose(3);
  Engine::Handle<AlphaGroup> shadow = b ? b->bodyShadow.Get() : nullptr;
  auto fade = std::make_shared<Dunek::Tavro::Routine::FrameRoutine>(0.35f, [shadow](float t) {
    if (AlphaGroup* s = shadow.Get()) s->alpha = 1 - t;
  });
  co_yield fade;
  co_yield Engine::WaitForSeconds{1};
  if (Game::Stage* stage = Control::Stage()) stage->Win();
}

}  // namespace Game::StageE
