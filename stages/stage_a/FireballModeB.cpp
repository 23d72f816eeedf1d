/*
 * Spins a ring of three or six balls around the pattern's centre while it widens, then fades it
 * out. Run fills the angle and length arrays, makes the balls and launches; ModeUpdate then
 * recomputes each ball's local position from those arrays.
 */
#include "stages/stage_a/FireballModeB.h"

#include <cmath>

#include "battle/StageCamera.h"
#include "stages/stage_a/Fireball.h"
#include "stages/stage_a/FireballAttack.h"

namespace Game::StageA {

using Engine::Vec2;

namespace {
Vec2 At(float degrees, float length) {
  float r = degrees * Engine::Mathf::Deg2Rad;
  return Vec2{std::cos(r), std::sin(r)} * length;
}
}  // namespace

void FireballModeB::Start() { StartCoroutine(Run()); }

Engine::Routine FireballModeB::Run() {
  const Engine::WaitForSeconds step{0.25f};
  Engine::Handle<FireballAttack> owner = attack;
  if (owner) owner->Wow();
  co_yield step;
  StageCamera::Mode(StageCamera::ZoomMode::FullOut);
  co_yield step;
  fireballs = {};
  angle = {30, 150, 270, 90, 210, 330};
  length = {3, 3, 3, 4, 4, 4};
  // A triangle at radius 3; enraged, the inverted one at radius 4 as well.
  int count = owner && owner->IsCrazy() ? 6 : 3;
  for (int i = 0; i < count; ++i) {
    size_t k = static_cast<size_t>(i);
    fireballs[k] = MakeBall(At(angle[k], length[k]));
    co_yield step;
  }
  co_yield step;
  if (owner) owner->Bark();
  Launch();
  co_yield step;
  co_yield step;
  EndAction();
}

void FireballModeB::ModeUpdate(float s) {
  float dt = Engine::Time::deltaTime();
  bool fading = timer >= life;
  // With three balls the last three handles stay null and are skipped.
  for (size_t i = 0; i < 6; ++i) {
    // The two triangles turn in opposite directions.
    angle[i] += (i < 3 ? 1.f : -1.f) * dt * s * rotate;
    length[i] += dt * s * spread;
    if (Fireball* ball = fireballs[i].Get()) {
      Vec2 p = At(angle[i], length[i]);
      ball->transform()->SetLocalPosition({p.x, p.y, 0});
      if (fading) ball->Fadeout(fadeout);
    }
  }
  // The timer counts from launch, so the object stays for the whole fade that began at `life`.
  if (fading && timer > life + fadeout) Engine::Destroy(gameObject());
}

}  // namespace Game::StageA
