/*
 * Flies a bat off along a heading settled in OnEnable, where one the bat already has is kept.
 */
#include "stages/stage_d/FlyAway.h"

#include "stages/stage_d/Bat.h"

namespace Game::StageD {

using Engine::Vec2;

void FlyAway::OnEnable() {
  if (Direction() != Vec2::Zero()) return;
  Bat* b = bat.Get();
  Engine::Transform* t = target.Get();
  if (b && t) Direction((b->Position() - Vec2{t->position().x, t->position().y}).Normalized());
  else Direction(Vec2::Right());
}

void FlyAway::Update() {
  if (!target || ShouldEnd()) SetEnabled(false);
  else Step();
  // Replaces what Step left, so the flight counts as ended only from the update that disables it.
  isEnd = !enabled();
}

}  // namespace Game::StageD
