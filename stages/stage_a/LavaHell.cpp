/*
 * Runs one timed fire, then disables itself. Run and Update are linked only by the enabled state
 * of box: Run switches the collider on when the flames are up and off after duration, and Update
 * tests the hero against it only in between.
 */
#include "stages/stage_a/LavaHell.h"

#include "battle/Boss.h"
#include "battle/Control.h"
#include "battle/Hero.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"

namespace Game::StageA {

void LavaHell::Start() { StartCoroutine(Run()); }

void LavaHell::Show(bool v) {
  if (Engine::Animator* a = indicator.Get()) a->SetBool("Visible", v);
}

Engine::Routine LavaHell::Run() {
  co_yield Engine::WaitForSeconds{delay};
  if (Engine::ParticleSystem* p = particle.Get()) p->Play(true);
  // The burn starts once the flames are up (at once without flames to count).
  Engine::Handle<Engine::ParticleSystem> flames = particleFire;
  Engine::WaitUntil up{[flames] { return !flames || flames->particleCount() > 10; }};
  co_yield up;
  if (Engine::BoxCollider2D* area = box.Get()) area->SetEnabled(true);
  co_yield Engine::WaitForSeconds{duration};
  if (Engine::ParticleSystem* p = particle.Get()) p->Stop(true);
  if (Engine::BoxCollider2D* area = box.Get()) area->SetEnabled(false);
  Engine::Handle<Engine::ParticleSystem> fire = particle;
  // Stopping the fire does not end it at once; the marker and the component stay on until the last
  // of it has died.
  Engine::WaitWhile dying{[fire] { return fire && fire->IsAlive(true); }};
  co_yield dying;
  Show(false);
  SetEnabled(false);
}

void LavaHell::Update() {
  Engine::BoxCollider2D* area = box.Get();
  if (!area || !area->enabled()) return;
  MyHero::Hero* h = Control::Hero();
  if (h && h->Hit(nullptr, area)) h->Hit();
}

}  // namespace Game::StageA
