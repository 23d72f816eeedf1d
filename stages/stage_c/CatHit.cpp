/*
 * Tests one hit area by actual overlap, so shapes that are merely near do not count, and flashes
 * its overlays on request.
 */
#include "stages/stage_c/CatHit.h"

#include "battle/BodyFlash.h"
#include "engine/physics/Collider2D.h"

namespace Game::StageC {

bool CatHit::Hit(Role*, Engine::Collider2D* collider) const {
  const Engine::Collider2D* a = area.Get();
  if (!a || !collider) return false;
  return a->Distance(collider).isOverlapped;
}

void CatHit::HitFlash() {
  for (const Engine::Handle<::BodyFlash>& f : flash)
    if (::BodyFlash* b = f.Get()) b->Flash();
}

}  // namespace Game::StageC
