#pragma once
// The battle HUD canvas: hit-point and mana pips, the boss bar, the skill button with its
// charges, the souls counter, the attack, skill and pause buttons, the four anchors the two
// movable buttons sit on, the blurred backdrop, and the pause panel with its placement editor.
// Every object of it is on the "UI" layer, so the hub's tap test leaves taps on it alone.
//
//   auto hud = Content::BattleUi::BuildHud(scene->transform());
//   hub->ui = hud.ui;
//
// The attack, skill and pause buttons call the scene's hub (Control::Share) when pressed.

#include <string>
#include <vector>

#include "battle/Control.h"
#include "battle/ui/StageUI.h"
#include "content/battle_ui/PausePanel.h"
#include "content/battle_ui/UiArt.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "foundation/Extensions.h"
#include "foundation/MapSfx.h"
#include "foundation/Shake.h"
#include "services/state/HeroSkill.h"

namespace Content::BattleUi {

struct Hud {
  Engine::GameObject* root = nullptr;
  Game::StageUI* ui = nullptr;
  Engine::Button* attack = nullptr;
  Engine::Button* skill = nullptr;
  Engine::Button* pause = nullptr;
  Game::UI::UiPauseController* editor = nullptr;
};

/// The skill icons by HeroSkill number (bullet time, chain lock, extra life, incredible, assault).
std::vector<Engine::SpritePtr> SkillSprites();

/// The HUD, active, under `parent`, faded out (the walk-in shows it). `pips` hit-point and mana
/// pips each bound the hero's maxima.
Hud BuildHud(Engine::Transform* parent = nullptr, int pips = 12);

}  // namespace Content::BattleUi
