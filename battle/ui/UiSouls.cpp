/*
 * Keeps a clamped running total and shows it. Get adds a pickup through Set, and Jump animates the
 * icon, with isJumping letting one hop finish before another starts.
 */
#include "battle/ui/UiSouls.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/ui/Text.h"
#include "foundation/FrameRoutine.h"
#include "foundation/MapSfx.h"

using Dunek::Tavro::Routine::FrameRoutine;

namespace Game {

void UiSouls::Set(int n) {
  current = Engine::Mathf::Clamp(n, 0, max);
  if (Engine::Text* t = counter.Get()) t->text = std::to_string(current);
}

void UiSouls::Get(int n) {
  if (!isJumping && gameObject()->activeInHierarchy()) StartCoroutine(Jump());
  // Summed in 64 bits so a large pickup cannot overflow before clamping; 9990 plus 20 shows 9999.
  long long sum = static_cast<long long>(current) + n;
  Set(static_cast<int>(std::clamp<long long>(sum, 0, max)));
  if (MapSfx* player = sfx.Get()) player->PlaySfx(getcoin);
}

Engine::Routine UiSouls::Jump() {
  isJumping = true;
  Engine::Handle<Engine::Transform> target = icon;
  Engine::AnimationCurve curve = jumper;
  float h = height;
  auto hop = std::make_shared<FrameRoutine>(0.3f, [target, curve, h](float t) {
    if (target) target->SetLocalPosition({0, curve.Evaluate(t) * h, 0});
  });
  co_yield hop;
  // Cleared only after the hop has ended, which lets the next pickup start a new one.
  isJumping = false;
}

}  // namespace Game
