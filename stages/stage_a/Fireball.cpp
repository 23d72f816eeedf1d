/*
 * Strikes the hero while the ball may still do damage, and animates the ball's turn, fade and
 * slow-down. Update tests couldDamage each frame and raises `hit` after a successful strike;
 * Fadeout clears that flag late in its run. Flight is not handled here: the pattern that made the
 * ball moves it.
 */
#include "stages/stage_a/Fireball.h"

#include <memory>

#include "battle/Boss.h"
#include "battle/Control.h"
#include "battle/EnemyAction.h"
#include "battle/Hero.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "foundation/FrameRoutine.h"

namespace Game::StageA {

using Dunek::Tavro::Routine::FrameRoutine;

void Fireball::Awake() { transform()->SetLocalScale({size, size, 1}); }

void Fireball::Update() {
  Engine::Collider2D* b = box.Get();
  if (!b || !couldDamage) return;
  MyHero::Hero* h = Control::Hero();
  Engine::Vec2 away = EnemyAction::Away(h, Engine::Vec2(transform()->position()));
  if (!EnemyAction::Strike(h, Control::Boss(), b, 0, away, 0.4f, 15)) return;
  hit.Invoke();
}

void Fireball::Rotate(float deg, float duration) {
  Engine::Handle<Engine::SpriteRenderer> sprite = ball;
  auto turn = std::make_shared<FrameRoutine>(duration, [sprite, deg](float t) {
    if (Engine::SpriteRenderer* s = sprite.Get()) s->transform()->SetLocalRotation(Engine::Mathf::LerpAngle(0, deg, t));
  });
  StartCoroutine(Engine::WaitPtr(turn));
}

// isFade is never reset, so repeated calls do nothing; FireballModeB relies on this, as it calls
// on every frame of its fade. The animator goes off first so that it cannot drive the sprite
// against the fade. At t 0.7 the alpha is 0.3 and the ball stops hurting.
void Fireball::Fadeout(float fadeout) {
  if (isFade) return;
  if (Engine::Animator* a = animator.Get()) a->SetEnabled(false);
  isFade = true;
  Engine::Handle<Fireball> self = this;
  auto fade = std::make_shared<FrameRoutine>(fadeout, [self](float t) {
    Fireball* f = self.Get();
    if (!f) return;
    if (Engine::SpriteRenderer* s = f->ball.Get()) s->color = Engine::Color::White().WithAlpha(1 - t);
    // The last 30 % of the fade is harmless.
    if (t >= 0.7f && f->couldDamage) {
      f->couldDamage = false;
      if (Engine::ParticleSystem* r = f->ring.Get()) r->Stop(true);
    }
  });
  StartCoroutine(Engine::WaitPtr(fade));
}

TimeLag* Fireball::GetLag() {
  Engine::Handle<Fireball> self = this;
  return TimeLag::Of(*this, this, lag, [self] {
    if (Fireball* f = self.Get()) f->SetSpeed(1);
  });
}

// Slows only the look of the ball; its flight is slowed by the pattern's own Lag.
TimeLag* Fireball::Lag(float duration, float percent) {
  SetSpeed(percent);
  return GetLag()->Start(duration, percent);
}

void Fireball::SetSpeed(float percent) {
  if (Engine::Animator* a = animator.Get()) a->speed = percent;
  for (Engine::ParticleSystem* p : GetComponentsInChildren<Engine::ParticleSystem>(true)) p->main.simulationSpeed = percent;
}

}  // namespace Game::StageA
