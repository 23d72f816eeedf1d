#include "battle/TimeLag.h"

#include "engine/core/Time.h"

namespace Game {

void TimeLag::Update() {
  if (!IsActive()) return;
  duration -= Engine::Time::deltaTime();
  if (duration <= 0) onFinish.Invoke();
}

}  // namespace Game
