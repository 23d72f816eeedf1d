/*
 * Passes three named animation events on to attack A's slash effect. The effect is asked for anew
 * at each event, and nothing happens when the attack or its effect is missing.
 */
#include "stages/stage_e/EventA.h"

#include "engine/render/Animation.h"
#include "stages/stage_e/AttackA.h"
#include "stages/stage_e/EffectA.h"

namespace Game::StageE {

void EventA::Awake() {
  Engine::AnimationEvents::Register<EventA>("OnSlashA", &EventA::OnSlashA);
  Engine::AnimationEvents::Register<EventA>("OnSlashB", &EventA::OnSlashB);
  Engine::AnimationEvents::Register<EventA>("OnSlashC", &EventA::OnSlashC);
}

void EventA::OnSlashA() {
  if (EffectA* e = attack ? attack->Effect() : nullptr) e->PlayA();
}

void EventA::OnSlashB() {
  if (EffectA* e = attack ? attack->Effect() : nullptr) e->PlayB();
}

void EventA::OnSlashC() {
  if (EffectA* e = attack ? attack->Effect() : nullptr) e->PlayC();
}

}  // namespace Game::StageE
