/*
 * Turns changes in hit points into steps on the pip row, then copies the result to GameData. Init
 * has to run first, since it fits `max` to the pips and fills `current`, which the other methods
 * count from.
 */
#include "battle/ui/HeroHp.h"

#include "battle/ui/HpImage.h"
#include "battle/ui/PipRow.h"
#include "battle/ui/StageUI.h"
#include "services/state/GameData.h"

namespace Game::UI {

HpImage* HeroHp::Pip(int index) const { return PipRow::At(images, index); }

void HeroHp::Init() {
  max = PipRow::Fit("HeroHp", "hit points", max, static_cast<int>(images.size()));
  current = max;
  PipRow::Show(images, max);
}

int HeroHp::Set(int point) {
  // Full fade alpha on every pip also stops running fades; otherwise a pip lit here could stay
  // invisible from an earlier loss.
  PipRow::Light(images, max, point, [](HpImage& pip) { pip.SetAlpha(1); });
  current = Engine::Mathf::Clamp(point, 0, max);
  GameData::Share()->currentHp = current;
  return current;
}

int HeroHp::Lost(int point) {
  if (current > 0) {
    current = PipRow::Take(images, current, point);
    StageUI* hud = GetComponentInParent<StageUI>(true);
    if (!hud) hud = StageUI::Share();
    if (hud) hud->ShakeUI();
  }
  GameData::Share()->currentHp = current;
  return current;
}

int HeroHp::Heal(int point) {
  current = PipRow::Give(images, current, max, point);
  // Init does not write this; the stored value changes only with Set, Lost and Heal.
  GameData::Share()->currentHp = current;
  return current;
}

}  // namespace Game::UI
