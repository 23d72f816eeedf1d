/*
 * Links animation events to the ThrowNail in `nail`: two events open and close its enableHit flag,
 * which ThrowNail::Update polls, and a third plays a clip.
 */
#include "stages/stage_b/NailEvent.h"

#include "battle/Control.h"
#include "engine/render/Animation.h"
#include "stages/stage_b/ThrowNail.h"

namespace Game::StageB {

void NailEvent::Awake() {
  using Engine::AnimationEvents;
  // Events are matched by these strings, so renaming a method does not rename its event.
  AnimationEvents::Register<NailEvent>("EnableHitable", &NailEvent::EnableHitable);
  AnimationEvents::Register<NailEvent>("DisableHitable", &NailEvent::DisableHitable);
  AnimationEvents::Register<NailEvent>("Sfx", &NailEvent::Sfx);
}

void NailEvent::EnableHitable() {
  if (ThrowNail* n = nail.Get()) n->enableHit = true;
}

void NailEvent::DisableHitable() {
  if (ThrowNail* n = nail.Get()) n->enableHit = false;
}

void NailEvent::Sfx(Engine::AudioClipPtr clip) { Control::Play(clip); }

}  // namespace Game::StageB
