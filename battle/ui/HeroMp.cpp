/*
 * Keeps the mana count and its pips in step through the shared row functions. Init has to run
 * first, because `current` is 0 until then and Use would refuse any cost above 0.
 */
#include "battle/ui/HeroMp.h"

#include "battle/ui/MpImage.h"
#include "battle/ui/PipRow.h"

namespace Game::UI {

MpImage* HeroMp::Pip(int index) const { return PipRow::At(images, index); }

void HeroMp::Init() {
  max = PipRow::Fit("HeroMp", "mana", max, static_cast<int>(images.size()));
  current = max;
  PipRow::Show(images, max);
}

int HeroMp::Set(int point) {
  PipRow::Light(images, max, point, [](MpImage&) {});
  current = Engine::Mathf::Clamp(point, 0, max);
  return current;
}

int HeroMp::Use(int point) {
  // All or nothing: with 2 mana left, a cost of 3 leaves 2 and no pip fades.
  if (current < point) return current;
  current = PipRow::Take(images, current, point);
  return current;
}

int HeroMp::Restore(int point) {
  current = PipRow::Give(images, current, max, point);
  return current;
}

}  // namespace Game::UI
