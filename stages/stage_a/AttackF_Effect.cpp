/*
 * Counts `duartion` down each frame and destroys the effect's object at zero.
 */
#include "stages/stage_a/AttackF_Effect.h"

namespace Game::StageA {

void AttackF_Effect::Update() {
  duartion -= Engine::Time::deltaTime();
  if (duartion <= 0) Engine::Destroy(gameObject());
}

}  // namespace Game::StageA
