/*
 * Keeps handles to the bullets in flight and each frame destroys those that have left the square,
 * also dropping handles whose bullet is already gone.
 */
#include "stages/stage_d/BulletWorld.h"

#include "battle/FrameAnimate.h"
#include "battle/FrameAnimator.h"
#include "stages/stage_d/Bullet.h"

namespace Game::StageD {

void BulletWorld::Add(Bullet* bullet) {
  if (!bullet) return;
  bullets.emplace_back(bullet);
  if (FrameAnimator* a = animator.Get()) a->Add(bullet->animate.Get());
  bullet->transform()->SetParent(transform(), true);
}

bool BulletWorld::IsOutside(const Bullet* bullet) const {
  Engine::Vec3 p = bullet->transform()->position();
  return p.x < -outside || p.x > outside || p.y < -outside || p.y > outside;
}

void BulletWorld::Update() {
  for (size_t i = 0; i < bullets.size();) {
    Bullet* b = bullets[i].Get();
    if (!b || IsOutside(b)) {
      if (b) Engine::Destroy(b->gameObject());
      // Erasing moves the next bullet into slot i, so the index advances only when nothing was
      // removed.
      bullets.erase(bullets.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}

}  // namespace Game::StageD
