/*
 * Waits out life in a coroutine, then destroys the whole object.
 */
#include "stages/stage_b/AttackFJumpUp.h"

namespace Game::StageB {

void AttackFJumpUp::Start() { StartCoroutine(Run()); }

Engine::Routine AttackFJumpUp::Run() {
  co_yield Engine::WaitForSeconds{life};
  Engine::Destroy(gameObject());
}

}  // namespace Game::StageB
