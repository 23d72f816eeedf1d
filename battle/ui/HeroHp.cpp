#include "battle/ui/HeroHp.h"

#include <string>

#include "battle/ui/HpImage.h"
#include "battle/ui/StageUI.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "services/state/GameData.h"

namespace Game::UI {

namespace {
constexpr Engine::Color kLit = Engine::Color::White();
constexpr Engine::Color kUnlit{1, 1, 1, 0};
}  // namespace

HpImage* HeroHp::Pip(int index) const {
  if (index < 0 || index >= static_cast<int>(images.size())) return nullptr;
  return images[static_cast<size_t>(index)].Get();
}

void HeroHp::Init() {
  int pips = static_cast<int>(images.size());
  if (max > pips) {
    Engine::Debug::LogWarning("HeroHp: " + std::to_string(max) + " hit points but only " + std::to_string(pips) +
                              " pips; showing " + std::to_string(pips));
    max = pips;
  }
  if (max < 0) max = 0;
  current = max;
  for (int i = 0; i < pips; ++i)
    if (HpImage* pip = Pip(i)) pip->gameObject()->SetActive(i < max);
}

int HeroHp::Set(int point) {
  for (int i = 0; i < max; ++i) {
    HpImage* pip = Pip(i);
    if (!pip) continue;
    if (Engine::Image* image = pip->image.Get()) image->color = i < point ? kLit : kUnlit;
    pip->SetAlpha(1);
  }
  current = Engine::Mathf::Clamp(point, 0, max);
  GameData::Share()->currentHp = current;
  return current;
}

int HeroHp::Lost(int point) {
  if (current > 0) {
    for (int i = 0; i < point && current > 0; ++i) {
      current -= 1;
      if (HpImage* pip = Pip(current)) pip->Lost();
    }
    StageUI* hud = GetComponentInParent<StageUI>(true);
    if (!hud) hud = StageUI::Share();
    if (hud) hud->ShakeUI();
  }
  GameData::Share()->currentHp = current;
  return current;
}

int HeroHp::Heal(int point) {
  for (int i = 0; i < point && current < max; ++i) {
    if (HpImage* pip = Pip(current)) pip->Revive();
    current += 1;
  }
  GameData::Share()->currentHp = current;
  return current;
}

}  // namespace Game::UI
