/*
 * Runs a nail's whole life in one coroutine: the flight, three lightning steps, a rest and its own
 * destruction. Beside it Update polls enableHit, which NailEvent sets from the strike's animation.
 * The root moves along the ground line, while the jumper carries height and spin.
 */
#include "stages/stage_b/ThrowNail.h"

#include "battle/Boss.h"
#include "battle/Control.h"
#include "battle/Hero.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"

namespace Game::StageB {

using Engine::Vec2;

void ThrowNail::Start() { StartCoroutine(Life()); }

Engine::Routine ThrowNail::Life() {
  s = Engine::Time::time();
  e = s + throwTime;
  // A throw to the left turns from -180 to 0 degrees and one to the right from 180 to 0, so the
  // spin mirrors the direction and both land at angle 0.
  float sigma = throwFinal.x - throwStart.x < 0 ? -1.f : 1.f;
  while (Engine::Time::time() < e) {
    t = Engine::Mathf::Clamp01((Engine::Time::time() - s) / (e - s));
    Vec2 p = Vec2::Lerp(throwStart, throwFinal, t);
    transform()->SetPosition({p.x, p.y, transform()->position().z});
    if (Engine::Transform* j = jumper.Get()) {
      j->SetLocalEulerAngles({0, 0, Engine::Mathf::Lerp(sigma * 180, 0, t)});
      j->SetLocalPosition({0, jumpCurve.Evaluate(t) * jumpHeight, 0});
    }
    co_yield nullptr;
  }
  // The last pass of the loop has t below 1, so the landing place is set exactly here. With
  // throwTime 0 the loop is skipped and this alone places the nail.
  transform()->SetPosition({throwFinal.x, throwFinal.y, transform()->position().z});
  if (Engine::Transform* j = jumper.Get()) {
    j->SetLocalEulerAngles({0, 0, 0});
    j->SetLocalPosition({0, 0, 0});
  }

  // The lightning: a warning, the strike (its animation opens the hit window), the fade.
  if (Engine::GameObject* fx = effectGo.Get()) fx->SetActive(true);
  // With the default `remain` the nail lasts 0.7 + 1 + 0.7 + 0.7 = 3.1 s after landing.
  if (Engine::Animator* a = effectAnime.Get()) a->SetInteger("Step", 1);
  co_yield Engine::WaitForSeconds{kLightning[0]};
  if (Engine::SpriteRenderer* r = nail.Get()) r->gameObject()->SetActive(false);
  if (Engine::Animator* a = effectAnime.Get()) a->SetInteger("Step", 2);
  co_yield Engine::WaitForSeconds{kLightning[1]};
  if (Engine::Animator* a = effectAnime.Get()) a->SetInteger("Step", 3);
  co_yield Engine::WaitForSeconds{kLightning[2]};
  co_yield Engine::WaitForSeconds{remain};
  Engine::Destroy(gameObject());
}

void ThrowNail::Update() {
  if (!enableHit) return;
  MyHero::Hero* h = Control::Hero();
  // A miss leaves the window open, so the test repeats next frame until a hit or the animation
  // closes it.
  if (h && h->Hit(Control::Boss(), area.Get())) {
    Control::Lag(0, 0.1f);
    enableHit = false;
    Engine::Debug::Log("hero.Hit");
  }
}

}  // namespace Game::StageB
