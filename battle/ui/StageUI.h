#pragma once
// The battle HUD's root. Through it the battle reaches the hero's hit-point and mana pips, the
// boss bar, the skill button, the souls counter, the pause panel and the blurred backdrop. It
// also puts the movable skill and attack buttons on one of four screen anchors, fades the whole
// HUD in and out, and shakes it when the hero is hurt.
//
// The widgets' headers come with this one: whoever holds the HUD can use what it holds.

#include "battle/ui/Blur.h"
#include "battle/ui/HeroHp.h"
#include "battle/ui/HeroMp.h"
#include "battle/ui/UiPause.h"
#include "battle/ui/UiSkill.h"
#include "battle/ui/UiSouls.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "foundation/BossHp.h"
#include "services/state/Placement.h"

class Shake;

namespace Engine {
class CanvasGroup;
}

namespace Game {

class StageUI : public Engine::Component {
  ENGINE_COMPONENT(StageUI)

  /// The four anchors of the movable buttons: Left1 0, Left2 1, Right1 2, Right2 3 (the type the
  /// settings store).
  using Placement = ::Game::Placement;

  /// The HUD of the current battle (the hub's `ui`); null outside a battle scene.
  static StageUI* Share();

  /// The stage's start of a battle, after it set heroHp.max and heroMp.max: pips, skill button,
  /// button places from SaveData, the souls so far (GameData::lastSouls).
  void Init();
  /// Moves buttonSkill to the anchor of skillPlace and buttonAttack to that of attackPlace (both
  /// may share one).
  void PlaceButtons();
  /// PlaceButtons, then fades the HUD in over `duration` seconds of game time.
  void Show(float duration);
  /// Fades the HUD out over `duration` seconds of game time.
  void Hide(float duration);
  /// Fades `group` from its alpha now to `alpha` over `duration` seconds of game time, on the
  /// hub's runner in a battle (on the HUD itself elsewhere).
  void FadeTo(float alpha, float duration);
  /// Restarts the half-second shake of the HUD.
  void ShakeUI();
  /// Shakes for `dura` seconds of game time, then puts the shaken object back.
  Engine::Routine ShakeIt(float dura);

  /// The anchor of a place; buttonL1 for a number that is no place.
  Engine::Transform* Anchor(Placement place) const;

  // ---- fields ----
  Engine::Handle<Engine::CanvasGroup> group;  ///< alpha of the whole HUD
  Engine::Handle<UI::HeroHp> heroHp;
  Engine::Handle<UI::HeroMp> heroMp;
  Engine::Handle<BossHp> bossHp;
  Engine::Handle<UiSkill> skill;
  Engine::Handle<UiSouls> souls;
  Engine::Handle<UI::UiPause> pause;  ///< the pause panel; the hub shows and hides its object
  Engine::Handle<UI::Blur> blur;      ///< backdrop blurred while paused
  Engine::AudioClipPtr sfxGotSoul;    ///< not played
  Engine::AudioClipPtr sfxDoorUp;     ///< played by the exit door as it rises
  Placement skillPlace = Placement::Left1;
  Placement attackPlace = Placement::Right1;
  Engine::Handle<Engine::Transform> buttonSkill, buttonAttack;  ///< the two movable buttons
  Engine::Handle<Engine::Transform> buttonL1, buttonL2, buttonR1, buttonR2;  ///< the four anchors
  Engine::RoutineHandle coShake;  ///< the running shake
  Engine::Handle<Shake> shake;    ///< jitter of the HUD, normally disabled
};

}  // namespace Game
