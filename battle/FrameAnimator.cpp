/*
 * Derives an item's frame from the time since its start instead of counting ticks, so a slow game
 * frame skips sprites and does not delay the animation.
 */
#include "battle/FrameAnimator.h"

#include <cmath>

#include "battle/FrameAnimate.h"

void FrameAnimator::OnEnable() {
  if (frames.empty()) SetEnabled(false);
}

int FrameAnimator::FrameAt(float elapsed) const {
  int n = static_cast<int>(frames.size());
  if (n == 0) return 0;
  // With fps 0.1 and 4 frames, 0.55 s gives index 5: shown as 5 % 4 = 1 when looping, as 3
  // otherwise.
  int index = static_cast<int>(std::floor(elapsed / fps));
  if (index < 0) index = 0;
  return loop ? index % n : (index < n - 1 ? index : n - 1);
}

void FrameAnimator::LateUpdate() {
  if (list.empty()) return;
  isPlaying = true;
  int last = static_cast<int>(frames.size()) - 1;
  float now = Engine::Time::time();
  for (size_t i = 0; i < list.size();) {
    FrameAnimate* item = list[i].Get();
    if (!item) {
      // The erase moves the next handle into slot i, so i must not advance here.
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
    if (item->key != key || item->pause || (!loop && item->frame >= last)) continue;
    int index = FrameAt(now - item->start);
    if (index != item->frame) {
      item->frame = index;
      item->SetSprite(frames[static_cast<size_t>(index)]);
    }
  }
  isPlaying = false;
}

void FrameAnimator::Add(FrameAnimate* item) {
  if (item) list.emplace_back(item);
}
