/*
 * Connects each new bat to all the frame animators, so bats share one set of clips. Add does not
 * look for duplicates, so a bat must be added once.
 */
#include "stages/stage_d/BatsWorld.h"

#include "battle/FrameAnimate.h"
#include "battle/FrameAnimator.h"
#include "stages/stage_d/Bat.h"

namespace Game::StageD {

void BatsWorld::Add(Bat* bat) {
  if (!bat) return;
  bat->Animate("Fly");
  bats.emplace_back(bat);
  for (const Engine::Handle<FrameAnimator>& h : animators)
    if (FrameAnimator* a = h.Get()) a->Add(bat->animate.Get());
  bat->transform()->SetParent(transform(), true);
}

// The first animator with a matching key decides the count.
int BatsWorld::Frames(const std::string& key) const {
  for (const Engine::Handle<FrameAnimator>& h : animators)
    if (FrameAnimator* a = h.Get(); a && a->key == key) return static_cast<int>(a->frames.size());
  return 0;
}

}  // namespace Game::StageD
