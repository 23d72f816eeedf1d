#include "foundation/SimpleFramer.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace Game {

void SimpleFramer::Start() {
  len = static_cast<int>(frames.size()) - 1;
  index = reverse ? len : 0;
  tm = Engine::Time::time();
}

void SimpleFramer::Update() {
  // Without frames there is nothing to show, and without a positive rate no frame is ever reached.
  if (frames.empty() || !(fps > 0)) return;
  if (!loop && index == (reverse ? 0 : len)) return;
  // Single precision on purpose: 0.6 s at 0.1 s per frame is frame 6, not 5.
  float elapsed = Engine::Time::time() - tm;
  int k = static_cast<int>(std::floor(elapsed / fps));
  int count = static_cast<int>(frames.size());
  if (k < 0) k = 0;
  if (loop) k %= count;
  else if (k > len) k = len;
  index = reverse ? len - k : k;
  if (index < 0 || index >= count) return;  // frames changed since start
  if (auto* renderer = GetComponent<Engine::SpriteRenderer>()) renderer->sprite = frames[index];
}

}  // namespace Game
