/*
 * Drops the floor piece by piece and hands the fight over to the next level's walls, ground and
 * bounds. Fall advances next, starts the piece falling and resizes the floor before testing the
 * hero. PlaySmoke reads next without advancing it, so it must come before the matching Fall.
 */
#include "stages/stage_c/FloorC.h"

#include "battle/StageFloor.h"
#include "engine/physics/BoxCollider2D.h"
#include "stages/stage_c/FloorFall.h"

namespace Game::StageC {

bool FloorC::Fall() {
  if (next < 0 || next >= static_cast<int>(falls.size())) return false;
  FloorFall* piece = falls[static_cast<size_t>(next)].Get();
  // Advanced before the null check, so a missing piece is passed over rather than met again on the
  // next call.
  next += 1;
  if (!piece) {
    Engine::Debug::LogError("StageC.FloorC: floor piece " + std::to_string(next - 1) + " is missing");
    return false;
  }
  piece->falling = true;
  falling = piece;
  // The old pair goes off before the new one comes on, so an object used by both levels ends up
  // active.
  if (Engine::GameObject* w = wall.Get()) w->SetActive(false);
  if (Engine::GameObject* g = ground.Get()) g->SetActive(false);
  wall = piece->wall;
  ground = piece->ground;
  if (Engine::GameObject* w = wall.Get()) w->SetActive(true);
  if (Engine::GameObject* g = ground.Get()) g->SetActive(true);
  if (StageFloor* f = floor.Get()) {
    float w = piece->size.x, h = piece->size.y;
    if (auto* b = f->GetComponent<Engine::BoxCollider2D>()) b->SetSize({w, h});
    // Corners are centred on zero: a 10 by 4 piece gives x of -5 and 5, y of -2 and 2.
    f->topLeft = {-w / 2, h / 2};
    f->topRight = {w / 2, h / 2};
    f->bottomLeft = {-w / 2, -h / 2};
    f->bottomRight = {w / 2, -h / 2};
  }
  return piece->HitHero();
}

void FloorC::PlaySmoke() {
  if (next < 0 || next >= static_cast<int>(falls.size())) return;
  if (FloorFall* piece = falls[static_cast<size_t>(next)].Get()) piece->PlaySmoke();
}

}  // namespace Game::StageC
