/*
 * Edits the button layout on a working copy, the four ButtonType fields, one for each anchor.
 * OnEnable fills them from SaveData, taps and the default layout change them, and UpdateIcons
 * redraws the previews after each change. Only OnClick_OK turns them back into two places and
 * hands those to the HUD and SaveData. Both ways out go through BackToPause, and hiding the editor
 * brings the HUD's real buttons back.
 */
#include "battle/ui/UiPauseController.h"

#include <array>
#include <string>

#include "battle/ui/StageUI.h"
#include "battle/ui/UiPause.h"
#include "battle/ui/UiSkill.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "services/net/UserConfig.h"
#include "services/state/SaveData.h"

namespace Game::UI {

using ButtonType = UiPauseController::ButtonType;

// A battle's HUD comes from the hub; elsewhere the editor looks for one among its parents. Callers
// must handle null.
StageUI* UiPauseController::Hud() const {
  if (StageUI* hud = StageUI::Share()) return hud;
  return GetComponentInParent<StageUI>(true);
}

void UiPauseController::ShowMovableButtons(bool shown) const {
  StageUI* hud = Hud();
  if (!hud) return;
  for (Engine::Transform* button : {hud->buttonSkill.Get(), hud->buttonAttack.Get()})
    if (button) button->gameObject()->SetActive(shown);
}

void UiPauseController::EnablePreviews(bool enabled) const {
  for (Engine::Image* preview : {previewL1.Get(), previewL2.Get(), previewR1.Get(), previewR2.Get()})
    if (preview) preview->SetEnabled(enabled);
}

void UiPauseController::OnEnable() {
  if (Engine::GameObject* frame = box.Get()) frame->SetActive(true);
  // All four are cleared first, so nothing from an edit that was dropped earlier shows up again.
  buttonL1 = buttonL2 = buttonR1 = buttonR2 = ButtonType::None;
  const SaveData* save = SaveData::Share();
  if (StageUI* hud = Hud()) {
    hud->skillPlace = save->skillPlace;
    hud->attackPlace = save->attackPlace;
  }
  ShowMovableButtons(false);
  // Attack first, then skill: the skill wins an anchor that both name.
  switch (save->attackPlace) {
    case Placement::Right2: buttonR2 = ButtonType::Attack; break;
    case Placement::Left2: buttonL2 = ButtonType::Attack; break;
    case Placement::Left1: buttonL1 = ButtonType::Attack; break;
    // Right1 and any unknown number land here, so the attack button always starts on some anchor.
    default: buttonR1 = ButtonType::Attack; break;
  }
  // If both places are Left1, buttonL1 becomes Attack above and Skill here, and no anchor holds
  // the attack until the player taps one.
  switch (save->skillPlace) {
    case Placement::Left1: buttonL1 = ButtonType::Skill; break;
    case Placement::Left2: buttonL2 = ButtonType::Skill; break;
    case Placement::Right2: buttonR2 = ButtonType::Skill; break;
    default: buttonR1 = ButtonType::Skill; break;
  }
  UiSkill* button = skill.Get();
  Engine::Image* icon = button ? button->icon.Get() : nullptr;
  // The icon is read on each opening, so the preview matches the skill button's current sprite. It
  // stays null when the button or its image is missing.
  skillIcon = icon ? icon->sprite : nullptr;
  EnablePreviews(true);
  UpdateIcons();
}

void UiPauseController::OnDisable() {
  ShowMovableButtons(true);
  if (Engine::GameObject* frame = box.Get()) frame->SetActive(false);
  EnablePreviews(false);
}

// Each anchor steps on its own without looking at the others, so one type may sit on several
// anchors or on none; OnClick_OK sorts that out.
void UiPauseController::OnClick_ButtonPlace(int placement) {
  Engine::Debug::Log("OnClick_ButtonPlace:" + std::to_string(placement));
  switch (placement) {
    case 0: buttonL1 = Next(buttonL1); break;
    case 1: buttonL2 = Next(buttonL2); break;
    case 2: buttonR1 = Next(buttonR1); break;
    case 3: buttonR2 = Next(buttonR2); break;
    default: break;
  }
  UpdateIcons();
}

ButtonType UiPauseController::Next(ButtonType state) {
  switch (state) {
    case ButtonType::None: return ButtonType::Attack;
    case ButtonType::Attack: return ButtonType::Skill;
    default: return ButtonType::None;
  }
}

Engine::SpritePtr UiPauseController::SelectIcon(ButtonType state) const {
  switch (state) {
    case ButtonType::Skill: return skillIcon;
    case ButtonType::Attack: return attackIcon;
    default: return nullptr;
  }
}

void UiPauseController::UpdateIcons() {
  const std::array<std::pair<Engine::Image*, ButtonType>, 4> previews{{
      {previewL1.Get(), buttonL1}, {previewL2.Get(), buttonL2}, {previewR1.Get(), buttonR1}, {previewR2.Get(), buttonR2}}};
  for (const auto& [preview, type] : previews) {
    if (!preview) continue;
    preview->sprite = SelectIcon(type);
    // An empty anchor has no sprite and its image is switched off. The same happens to a Skill
    // anchor when no skill icon was found.
    preview->SetEnabled(preview->sprite != nullptr);
  }
}

// Changes only the working copy; the HUD and SaveData keep their layout until OK.
void UiPauseController::OnClick_Default() {
  buttonL1 = ButtonType::Skill;
  buttonL2 = ButtonType::None;
  buttonR1 = ButtonType::Attack;
  buttonR2 = ButtonType::None;
  UpdateIcons();
}

void UiPauseController::OnClick_OK() {
  // A closed editor does nothing; the panel's buttons can only reach an open one.
  if (!gameObject()->activeInHierarchy()) return;
  Engine::Debug::Log("UiPauseController.OnClick_OK()");
  // The first anchor holding a type, in the order R2, R1, L2, L1, is its place; a type that no
  // anchor holds keeps the place last confirmed here.
  const std::array<std::pair<ButtonType, Placement>, 4> order{{{buttonR2, Placement::Right2},
                                                               {buttonR1, Placement::Right1},
                                                               {buttonL2, Placement::Left2},
                                                               {buttonL1, Placement::Left1}}};
  // With Attack on L1 and R1 and Skill nowhere, the search meets R1 before L1, so the attack goes
  // to Right1 and the skill gets `keep`.
  auto first = [&order](ButtonType type, Placement keep) {
    for (const auto& [held, place] : order)
      if (held == type) return place;
    return keep;
  };
  skillPlace = first(ButtonType::Skill, skillPlace);
  attackPlace = first(ButtonType::Attack, attackPlace);

  // The buttons are moved while they are still hidden, so they appear at their new anchors when
  // BackToPause closes the editor.
  if (StageUI* hud = Hud()) {
    hud->skillPlace = skillPlace;
    hud->attackPlace = attackPlace;
    hud->PlaceButtons();
  }
  SaveData* save = SaveData::Share();
  save->skillPlace = skillPlace;
  save->attackPlace = attackPlace;
  APIs::UserConfig::Post();
  BackToPause();
}

void UiPauseController::OnClick_Exit() {
  if (!gameObject()->activeInHierarchy()) return;
  BackToPause();
}

void UiPauseController::BackToPause() {
  if (UiPause* panel = uiPause.Get()) panel->gameObject()->SetActive(true);
  gameObject()->SetActive(false);
}

}  // namespace Game::UI
