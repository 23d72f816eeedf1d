#include "battle/ui/HeroMp.h"

#include <string>

#include "battle/ui/MpImage.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace Game::UI {

MpImage* HeroMp::Pip(int index) const {
  if (index < 0 || index >= static_cast<int>(images.size())) return nullptr;
  return images[static_cast<size_t>(index)].Get();
}

void HeroMp::Init() {
  int pips = static_cast<int>(images.size());
  if (max > pips) {
    Engine::Debug::LogWarning("HeroMp: " + std::to_string(max) + " mana but only " + std::to_string(pips) +
                              " pips; showing " + std::to_string(pips));
    max = pips;
  }
  if (max < 0) max = 0;
  current = max;
  for (int i = 0; i < pips; ++i)
    if (MpImage* pip = Pip(i)) pip->gameObject()->SetActive(i < max);
}

int HeroMp::Set(int point) {
  for (int i = 0; i < max; ++i)
    if (MpImage* pip = Pip(i))
      if (Engine::Image* image = pip->image.Get())
        image->color = i < point ? Engine::Color::White() : Engine::Color{1, 1, 1, 0};
  current = Engine::Mathf::Clamp(point, 0, max);
  return current;
}

int HeroMp::Use(int point) {
  if (current < point) return current;
  for (int i = 0; i < point && current > 0; ++i) {
    current -= 1;
    if (MpImage* pip = Pip(current)) pip->Lost();
  }
  return current;
}

int HeroMp::Restore(int point) {
  for (int i = 0; i < point && current < max; ++i) {
    if (MpImage* pip = Pip(current)) pip->Revive();
    current += 1;
  }
  return current;
}

}  // namespace Game::UI
