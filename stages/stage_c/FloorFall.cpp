/*
 * Animates one falling floor piece and hits a hero standing on it. Once falling is set, Update
 * speeds the piece downward and fades it until life runs out, then destroys the object. HitHero is
 * a single test that FloorC makes in the same call that starts the fall, before the piece has
 * moved.
 */
#include "stages/stage_c/FloorFall.h"

#include "battle/Control.h"
#include "battle/Hero.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace Game::StageC {

void FloorFall::Update() {
  if (!falling) return;
  float dt = Engine::Time::deltaTime();
  velocity += acceleration * dt;
  Engine::Vec3 p = transform()->localPosition();
  transform()->SetLocalPosition({p.x, p.y - velocity, p.z});
  life -= dt;
  // The remaining life doubles as the alpha, so at 0.5 the piece is half transparent.
  if (Engine::SpriteRenderer* r = floor.Get()) r->color = Engine::Color::White().WithAlpha(life);
  if (life <= 0) {
    falling = false;
    Engine::Destroy(gameObject());
  }
}

void FloorFall::PlaySmoke() {
  for (const Engine::Handle<Engine::ParticleSystem>& e : effects)
    if (Engine::ParticleSystem* p = e.Get()) {
      // Activated first, since a particle system on an inactive object would not play.
      p->gameObject()->SetActive(true);
      p->Play();
    }
}

bool FloorFall::HitHero() {
  MyHero::Hero* hero = Control::Hero();
  for (const Engine::Handle<Engine::Collider2D>& h : box) {
    Engine::Collider2D* c = h.Get();
    if (!c) continue;
    // Each box is on only for its own test, so it cannot touch anything afterwards.
    c->gameObject()->SetActive(true);
    bool hit = hero && hero->Hit(nullptr, c);
    c->gameObject()->SetActive(false);
    if (hit) {
      Control::Lag(0.2f, 0.1f);
      hero->Hit();
      // Stops at the first box that lands, so overlapping boxes hit the hero once.
      return true;
    }
  }
  return false;
}

}  // namespace Game::StageC
