/*
 * Counts game time down between plays of a clip through the hub, drawing a new random extra for
 * each interval.
 */
#include "foundation/SfxRap.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "foundation/Hooks.h"

namespace Game {

void SfxRap::Update() {
  if (!clip) return;
  if (timer <= 0) {
    if (Hooks::PlayOnHub) Hooks::PlayOnHub(clip);
    timer = every + Engine::Random::Range(randomMin, randomMax);
  }
  timer -= Engine::Time::deltaTime();
}

}  // namespace Game
