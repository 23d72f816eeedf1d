/*
 * Plays the burst at once, then polls after the countdown: emission is stopped first, and the
 * object goes when nothing is alive.
 */
#include "battle/DodgeStars.h"

#include "engine/render/ParticleSystem.h"

void DodgeStars::Start() {
  if (Engine::ParticleSystem* p = particle.Get()) p->Play(true);
}

void DodgeStars::Update() {
  duartion -= Engine::Time::deltaTime();
  if (duartion > 0) return;
  Engine::ParticleSystem* p = particle.Get();
  if (p && p->IsAlive(true)) {
    if (p->isEmitting()) p->Stop(true);
    return;
  }
  Engine::Destroy(gameObject());
}
