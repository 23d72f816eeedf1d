#pragma once
// A HUD row of pips (the hero's hit points, its mana): pip 0 first, the lit ones always 0 to
// current - 1, so losing a point puts out the top lit pip and gaining one lights the first dark
// one. The row's owner keeps `max` and `current`; these are the steps both rows share. A pip type
// has an `image` handle and Lost()/Revive() fades.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Game::UI::PipRow {

/// `max` cut down to the pips there are (with a warning naming the row: "HeroHp", "hit points"),
/// and never below 0.
int Fit(const char* row, const char* unit, int max, int pips);

/// The pip at `index`, or null outside the row or once destroyed.
template <class Pip>
Pip* At(const std::vector<Engine::Handle<Pip>>& pips, int index) {
  if (index < 0 || index >= static_cast<int>(pips.size())) return nullptr;
  return pips[static_cast<size_t>(index)].Get();
}

/// Pips 0 to max - 1 shown, the rest hidden.
template <class Pip>
void Show(const std::vector<Engine::Handle<Pip>>& pips, int max) {
  for (int i = 0; i < static_cast<int>(pips.size()); ++i)
    if (Pip* pip = At(pips, i)) pip->gameObject()->SetActive(i < max);
}

/// Of the first `max` pips, 0 to point - 1 lit (opaque white) and the rest unlit (clear); `each`
/// is called with every one of them.
template <class Pip, class Each>
void Light(const std::vector<Engine::Handle<Pip>>& pips, int max, int point, Each each) {
  for (int i = 0; i < max; ++i) {
    Pip* pip = At(pips, i);
    if (!pip) continue;
    if (Engine::Image* image = pip->image.Get())
      image->color = i < point ? Engine::Color::White() : Engine::Color{1, 1, 1, 0};
    each(*pip);
  }
}

/// Takes up to `point` from `current` (never below 0), each pip going out. Returns current.
template <class Pip>
int Take(const std::vector<Engine::Handle<Pip>>& pips, int current, int point) {
  for (int i = 0; i < point && current > 0; ++i) {
    current -= 1;
    if (Pip* pip = At(pips, current)) pip->Lost();
  }
  return current;
}

/// Gives up to `point` to `current` (never above max), each pip coming back. Returns current.
template <class Pip>
int Give(const std::vector<Engine::Handle<Pip>>& pips, int current, int max, int point) {
  for (int i = 0; i < point && current < max; ++i) {
    if (Pip* pip = At(pips, current)) pip->Revive();
    current += 1;
  }
  return current;
}

}  // namespace Game::UI::PipRow
