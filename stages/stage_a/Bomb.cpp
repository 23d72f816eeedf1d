/*
 * Runs a bomb from its appearance to its removal, partly by a countdown and partly by animation
 * events. OnAppeared lets the countdown in Update run; at zero Boooom sets the "Boom" trigger and
 * shuts the particles down. The strike itself waits for OnBang, and OnFinish removes the object,
 * so the clips must carry these events for the bomb to hurt and to go.
 */
#include "stages/stage_a/Bomb.h"

#include "battle/Boss.h"
#include "battle/Control.h"
#include "battle/EnemyAction.h"
#include "battle/Hero.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animation.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"

namespace Game::StageA {

namespace {
void On(Engine::ParticleSystem* p) {
  if (!p) return;
  // Off disables emission, so it has to be enabled again before playing.
  p->emission.enabled = true;
  p->Play(true);
}
void Off(Engine::ParticleSystem* p) {
  if (!p) return;
  p->emission.enabled = false;
  p->Stop(true);
}
}  // namespace

void Bomb::Awake() {
  using Engine::AnimationEvents;
  // Handlers are registered by name: renaming one of these texts means renaming the event in the
  // clips.
  AnimationEvents::Register<Bomb>("OnAppeared", &Bomb::OnAppeared);
  AnimationEvents::Register<Bomb>("OnBang", &Bomb::OnBang);
  AnimationEvents::Register<Bomb>("OnFinish", &Bomb::OnFinish);
  AnimationEvents::Register<Bomb>("ParticleHoleOn", &Bomb::ParticleHoleOn);
  AnimationEvents::Register<Bomb>("ParticleHoleOff", &Bomb::ParticleHoleOff);
  AnimationEvents::Register<Bomb>("ParticleRaysOn", &Bomb::ParticleRaysOn);
  AnimationEvents::Register<Bomb>("ParticleRaysOff", &Bomb::ParticleRaysOff);
  AnimationEvents::Register<Bomb>("ParticleSparkOn", &Bomb::ParticleSparkOn);
  AnimationEvents::Register<Bomb>("ParticleSparkOff", &Bomb::ParticleSparkOff);
}

void Bomb::Update() {
  // Time spent appearing does not count, and the countdown stops once the explosion has begun.
  if (!appear || hasBoom) return;
  countdown -= Engine::Time::deltaTime();
  if (countdown <= 0) Boooom();
}

void Bomb::Boooom() {
  // Makes repeated calls harmless: the trigger and the sound come once per bomb.
  if (hasBoom) return;
  hasBoom = true;
  if (Engine::Animator* a = animator.Get()) a->SetTrigger("Boom");
  Control::Play(sfxBoom);
  ParticleHoleOff();
  ParticleRaysOff();
  ParticleSparkOff();
  if (Engine::ParticleSystem* p = heatBall.Get()) p->Stop(true);
}

void Bomb::OnAppeared() { appear = true; }

void Bomb::OnBang() {
  MyHero::Hero* h = Control::Hero();
  Engine::Collider2D* area = box.Get();
  // The direction is taken from the bomb's position at the moment of the bang, not from when the
  // countdown ended.
  Engine::Vec2 away = EnemyAction::Away(h, Engine::Vec2(transform()->position()));
  EnemyAction::Strike(h, Control::Boss(), area, 0.2f, away, 0.3f);
  if (Engine::ParticleSystem* p = heatBoom.Get()) p->Play(true);
}

void Bomb::OnFinish() { Engine::Destroy(gameObject()); }

void Bomb::ParticleHoleOn() { On(particleHole.Get()); }
void Bomb::ParticleHoleOff() { Off(particleHole.Get()); }
void Bomb::ParticleRaysOn() { On(particleRays.Get()); }
void Bomb::ParticleRaysOff() { Off(particleRays.Get()); }
void Bomb::ParticleSparkOn() { On(particleSpark.Get()); }
void Bomb::ParticleSparkOff() { Off(particleSpark.Get()); }

}  // namespace Game::StageA
