/*
 * Steps an action tree from a coroutine, handing each Act the game time since the one before, and
 * finishes through End once the tree is done or throws.
 */
#include "foundation/easy/EasyAction.h"

#include <utility>

#include "engine/core/Time.h"

namespace Easy {

EasyAction* EasyAction::External(Engine::GameObject* object, bool useNew) {
  if (!object) return nullptr;
  if (!useNew)
    for (EasyAction* runner : object->GetComponents<EasyAction>())
      if (!runner->_deleteFlag) return runner;
  return object->AddComponent<EasyAction>();
}

EasyAction* EasyAction::SetAction(Actions::ActionPtr value) {
  script = std::move(value);
  return this;
}

void EasyAction::ResetItor() { current = script; }

Engine::Routine EasyAction::run() {
  isRunning = true;
  double noted = Engine::Time::timeAsDouble();
  // A run started again by OnEnable also begins here, with a fresh time stamp, so time spent
  // disabled does not reach the tree.
  current = script;
  for (;;) {
    if (isError || !current || current->isFinish) break;
    try {
      // Subtracted as doubles before narrowing, so small steps keep their precision late in a long
      // session.
      current->Act(static_cast<float>(Engine::Time::timeAsDouble() - noted));
    } catch (...) {
      Fail();
      break;
    }
    noted = Engine::Time::timeAsDouble();
    co_yield Engine::WaitForEndOfFrame{};
    if (isPause) {
      while (isPause) co_yield Engine::WaitForEndOfFrame{};
      noted = Engine::Time::timeAsDouble();  // paused time does not count
    }
  }
  End(isError);
}

}  // namespace Easy
