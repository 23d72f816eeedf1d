#include "battle/LandCrack.h"

#include <memory>

#include "foundation/AlphaGroup.h"
#include "foundation/FrameRoutine.h"

using Dunek::Tavro::Routine::FrameRoutine;

void LandCrack::Start() { StartCoroutine(Run()); }

Engine::Routine LandCrack::Run() {
  co_yield Engine::WaitForSeconds{wait};
  // The group applies the written value in its own per-frame step.
  auto fade = std::make_shared<FrameRoutine>(fadeout, [this](float t) {
    if (AlphaGroup* group = crackAlpha.Get()) group->alpha = 1 - t;
  });
  co_yield fade;
  Engine::Destroy(gameObject());
}
