/*
 * Finds or creates an object's slow-down timer, then counts it down each frame until its finish
 * event is raised.
 */
#include "battle/TimeLag.h"

#include "engine/core/Time.h"

namespace Game {

TimeLag* TimeLag::Of(Engine::Component& owner, ITimeLag* lagged, Engine::Handle<TimeLag>& held,
                     std::function<void()> restore) {
  // Returning here keeps `restore` from being added a second time while `held` still names the
  // timer.
  if (TimeLag* l = held.Get()) return l;
  TimeLag* l = owner.GetComponent<TimeLag>();
  if (!l) l = owner.gameObject()->AddComponent<TimeLag>();
  l->obj = lagged;
  l->onFinish.AddListener(std::move(restore));
  held = l;
  return l;
}

TimeLag* TimeLag::Start(float seconds, float speed) {
  duration = seconds;
  percent = speed;
  return this;
}

void TimeLag::Update() {
  if (!IsActive()) return;
  duration -= Engine::Time::deltaTime();
  if (duration <= 0) onFinish.Invoke();
}

}  // namespace Game
