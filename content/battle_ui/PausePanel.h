#pragma once
// The pause panel (music and sound switches, OK, the placement editor, Exit) and the placement
// editor (the four anchors to tap through, Default, OK, Back), both inactive under the HUD.
// BuildHud makes them; the HUD's `pause` is the panel.
//
// The editor's anchor buttons call it through their own handles: the HUD is built in its scene,
// never copied from a template.

#include <string>

#include "battle/ui/StageUI.h"
#include "battle/ui/UiPause.h"
#include "battle/ui/UiPauseController.h"
#include "content/battle_ui/UiArt.h"

namespace Content::BattleUi {

struct PauseParts {
  Game::UI::UiPause* panel = nullptr;
  Game::UI::UiPauseController* editor = nullptr;
  Engine::Button* music = nullptr;
  Engine::Button* sound = nullptr;
  Engine::Button* ok = nullptr;
  Engine::Button* controller = nullptr;
  Engine::Button* exit = nullptr;
};

/// The panel and the editor, inactive, under the HUD's root. `attackIcon` is the attack button's
/// look in the editor.
PauseParts BuildPausePanel(Engine::Transform* hudRoot, Game::StageUI* ui, Engine::SpritePtr attackIcon);

}  // namespace Content::BattleUi
