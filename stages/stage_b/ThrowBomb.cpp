/*
 * Moves the object in a straight line over throwTime, while the arc's height goes to the jumper's
 * local y and the spin to the bomb sprite. Start fixes the time span from which Update derives t.
 */
#include "stages/stage_b/ThrowBomb.h"

#include "engine/render/Renderer.h"

namespace Game::StageB {

using Engine::Vec2;

void ThrowBomb::Start() {
  s = Engine::Time::time();
  e = s + throwTime;
  if (Engine::SpriteRenderer* b = bomb.Get()) b->transform()->SetLocalEulerAngles({0, 0, Engine::Random::Range(0.f, 360.f)});
}

void ThrowBomb::Update() {
  // A throwTime of 0 gives t = 1 at once and avoids dividing by zero.
  t = e > s ? Engine::Mathf::Clamp01((Engine::Time::time() - s) / (e - s)) : 1;
  Vec2 p = Vec2::Lerp(throwStart, throwFinal, t);
  transform()->SetPosition({p.x, p.y, transform()->position().z});
  if (Engine::SpriteRenderer* b = bomb.Get()) {
    Engine::Transform* bt = b->transform();
    // t stays 1 after landing, so the spin stops there only if rotateCurve ends at 0.
    float turn = rotateSpeed * Engine::Time::deltaTime() * rotateCurve.Evaluate(t);
    Engine::Vec3 angles = bt->localEulerAngles();
    bt->SetLocalEulerAngles({0, 0, angles.z + (rotateClockwise ? -turn : turn)});
  }
  if (Engine::Transform* j = jumper.Get()) j->SetLocalPosition({0, jumpCurve.Evaluate(t) * jumpHeight, 0});
}

}  // namespace Game::StageB
