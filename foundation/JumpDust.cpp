/*
 * Plays a puff whose animation decides its end: Awake registers the event, Start fires the
 * trigger, and the event destroys the object.
 */
#include "foundation/JumpDust.h"

#include "engine/render/Animation.h"

void JumpDust::Awake() { Engine::AnimationEvents::Register<JumpDust>("OnFinish", &JumpDust::OnFinish); }

void JumpDust::Start() {
  if (Engine::Animator* a = animator.Get()) {
    a->speed = speed;
    a->SetTrigger("Play");
  }
  if (Engine::ParticleSystem* p = particle.Get()) p->Play();
}

void JumpDust::OnFinish() { Engine::Destroy(gameObject()); }
