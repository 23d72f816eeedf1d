/*
 * Hooks a boss's sprite animations up to the battle: Awake registers the three handlers under the
 * names the events use, and an event whose animator or flash component is missing does nothing.
 */
#include "battle/BossBody.h"

#include "battle/Control.h"
#include "battle/BodyFlash.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"

namespace Game {

void BossBody::Trigger(std::string name) {
  if (Engine::Animator* a = animator.Get()) a->SetTrigger(name);
}

void BossBody::Flash() {
  if (BodyFlash* f = bodyFlash.Get()) f->Flash();
}

void BossBody::Sfx(std::shared_ptr<Engine::AudioClip> clip) { Control::Play(clip); }

void BossBody::Awake() {
  Engine::AnimationEvents::Register<BossBody>("Trigger", &BossBody::Trigger);
  Engine::AnimationEvents::Register<BossBody>("Flash", &BossBody::Flash);
  Engine::AnimationEvents::Register<BossBody>("Sfx", &BossBody::Sfx);
}

}  // namespace Game
