/*
 * One coroutine times the warning, the burn and the destruction of the beam's own object, while a
 * second plays the muzzle frames. Update tests for hits on its own and goes by whether the ray is
 * active, so showing and hiding the beam body also opens and closes the time in which it can hurt.
 */
#include "stages/stage_d/Beam.h"

#include <memory>

#include "battle/Control.h"
#include "battle/EnemyAction.h"
#include "battle/Hero.h"
#include "engine/render/Lines.h"
#include "engine/render/Renderer.h"
#include "foundation/FrameRoutine.h"

namespace Game::StageD {

void Beam::Start() {
  if (Engine::SpriteRenderer* r = ray.Get()) {
    // BBB changes _Power, and writing that to the shared material would make other beams glow too.
    // Ray and head use the same copy, so they brighten together.
    material = Engine::Material::Copy(r->sharedMaterial());
    if (!material) material = std::make_shared<Engine::Material>("Beam");
    r->SetMaterial(material);
    if (Engine::SpriteRenderer* head = rayHead.Get()) head->SetMaterial(material);
  }
  StartCoroutine(BBB());
}

Engine::Routine Beam::Roar() {
  Engine::Handle<Engine::SpriteRenderer> r = roar;
  if (!r) co_return;
  if (framesRoar.empty()) {
    r->gameObject()->SetActive(false);
    co_return;
  }
  // The flash lasts 1 s in total however many frames there are; four frames get 0.25 s each.
  float each = 1.f / static_cast<float>(framesRoar.size());
  for (const Engine::SpritePtr& frame : framesRoar) {
    if (Engine::SpriteRenderer* x = r.Get()) x->sprite = frame;
    co_yield Engine::WaitForSeconds{each};
  }
  if (Engine::SpriteRenderer* x = r.Get()) x->gameObject()->SetActive(false);
}

Engine::Routine Beam::BBB() {
  Engine::MaterialPtr m = material;
  if (m) m->SetFloat("_Power", 1);
  StartCoroutine(Roar());
  co_yield Engine::WaitForSeconds{delay};
  if (Engine::LineRenderer* l = line.Get()) l->gameObject()->SetActive(false);
  Engine::Handle<Engine::Transform> body = beam;
  if (body) body->gameObject()->SetActive(true);
  Control::Play(audioBeam);
  Engine::AnimationCurve swell = curve;
  // With the default curve and a duration of 1 s, the y scale reaches 0.25 and the power 1.5 at
  // 0.2 s, both hold until 0.8 s, then fall back to 0.02 and 1.
  auto burn = std::make_shared<Dunek::Tavro::Routine::FrameRoutine>(duration, [body, m, swell](float t) {
    float c = swell.Evaluate(t);
    if (Engine::Transform* x = body.Get()) x->SetLocalScale({1, Engine::Mathf::Lerp(0.02f, 0.25f, c), 1});
    if (m) m->SetFloat("_Power", Engine::Mathf::Lerp(1, 1.5f, c));
  });
  co_yield burn;
  if (body) body->gameObject()->SetActive(false);
  Engine::Destroy(gameObject());
}

void Beam::Update() {
  Engine::SpriteRenderer* r = ray.Get();
  if (!r || !r->gameObject()->activeInHierarchy() || available <= 0) return;
  MyHero::Hero* hero = Control::Hero();
  Engine::Vec3 p = transform()->position();
  // A miss leaves available unchanged, so the beam tests again on the next frame.
  if (hero && hero->Hit(nullptr, Engine::Ray2D{{p.x, p.y}, direction}, 30)) {
    EnemyAction::Blow(hero, 0.2f, Engine::Vec2::Zero(), 0.1f);
    --available;
  }
}

}  // namespace Game::StageD
