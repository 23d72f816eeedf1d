/*
 * Passes saved and run state to the HUD's widgets and animates the HUD as a whole. Init copies the
 * two button places from SaveData into the fields that PlaceButtons reads, and Show places the
 * buttons again before fading in. Show and Hide both go through FadeTo, while the shake is tracked
 * separately in coShake.
 */
#include "battle/ui/StageUI.h"

#include <memory>

#include "battle/Control.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/FrameRoutine.h"
#include "foundation/Shake.h"
#include "services/state/GameData.h"
#include "services/state/SaveData.h"

using Dunek::Tavro::Routine::FrameRoutine;

namespace Game {

StageUI* StageUI::Share() { return Control::UI(); }

void StageUI::Init() {
  if (UI::HeroHp* hp = heroHp.Get()) hp->Init();
  if (UI::HeroMp* mp = heroMp.Get()) mp->Init();
  if (UiSkill* s = skill.Get()) s->Init();
  const SaveData* save = SaveData::Share();
  skillPlace = save->skillPlace;
  attackPlace = save->attackPlace;
  PlaceButtons();
  if (UiSouls* counter = souls.Get()) counter->Set(GameData::Share()->lastSouls);
}

Engine::Transform* StageUI::Anchor(Placement place) const {
  switch (place) {
    case Placement::Left2: return buttonL2.Get();
    case Placement::Right1: return buttonR1.Get();
    case Placement::Right2: return buttonR2.Get();
    case Placement::Left1:
    default: return buttonL1.Get();
  }
}

void StageUI::PlaceButtons() {
  if (Engine::Transform* button = buttonSkill.Get())
    if (Engine::Transform* anchor = Anchor(skillPlace)) button->SetPosition(anchor->position());
  if (Engine::Transform* button = buttonAttack.Get())
    if (Engine::Transform* anchor = Anchor(attackPlace)) button->SetPosition(anchor->position());
}

void StageUI::Show(float duration) {
  PlaceButtons();
  FadeTo(1, duration);
}

void StageUI::Hide(float duration) { FadeTo(0, duration); }

void StageUI::FadeTo(float alpha, float duration) {
  Engine::Handle<Engine::CanvasGroup> target = group;
  // The fade starts from the alpha of this moment, so a Show called at 0.4 goes on from 0.4
  // instead of jumping to 0.
  float from = target ? target->alpha : alpha;
  auto fade = std::make_shared<FrameRoutine>(duration, [target, from, alpha](float t) {
    if (target) target->alpha = Engine::Mathf::Lerp(from, alpha, t);
  });
  // In a battle the hub runs it, as every battle tween; the menus have no hub.
  if (Control::Share()) Control::Run(fade);
  else if (gameObject()->activeInHierarchy()) StartCoroutine(fade);
  else if (target) target->alpha = alpha;
}

// The old shake is stopped first, or its ending would switch the jitter off in the middle of the
// new one. Hits at 0 and 0.3 seconds shake until 0.8.
void StageUI::ShakeUI() {
  if (coShake) StopCoroutine(coShake);
  coShake = {};
  if (gameObject()->activeInHierarchy()) coShake = StartCoroutine(ShakeIt(0.5f));
}

Engine::Routine StageUI::ShakeIt(float dura) {
  if (Shake* s = shake.Get()) s->SetEnabled(true);
  co_yield Engine::WaitForSeconds{dura};
  // The handle is resolved again because the object may have gone during the wait. The jitter goes
  // off before the position is reset, so it cannot move the object again afterwards.
  if (Shake* s = shake.Get()) {
    s->SetEnabled(false);
    s->transform()->SetLocalPosition({0, 0, 0});
  }
  coShake = {};
}

}  // namespace Game
