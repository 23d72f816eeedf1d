#pragma once
// The pause menu's button-placement editor: the four HUD anchors, each holding nothing, the
// attack button or the skill button while the player taps through them; OK moves the HUD's two
// buttons, keeps the choice in SaveData and uploads it.

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "services/state/Placement.h"

namespace Engine {
class Image;
}

namespace Game {
class StageUI;
class UiSkill;
}  // namespace Game

namespace Game::UI {

class UiPause;

class UiPauseController : public Engine::Component {
  ENGINE_COMPONENT(UiPauseController)

  /// What an anchor holds while editing.
  enum class ButtonType : std::int32_t { None = 0, Attack = 1, Skill = 2 };

  /// Opening: the HUD's two buttons hide and the anchors show the places in SaveData (the skill
  /// wins an anchor that both name).
  void OnEnable() override;
  /// Closing: the HUD's two buttons show again.
  void OnDisable() override;

  /// Anchor 0 to 3 (L1, L2, R1, R2) steps to the next type; other numbers change nothing.
  void OnClick_ButtonPlace(int placement);
  /// None -> Attack -> Skill -> None; any other value -> None.
  static ButtonType Next(ButtonType state);
  /// The preview of a type: the skill's icon, the attack icon, or none.
  Engine::SpritePtr SelectIcon(ButtonType state) const;
  /// Each preview shows its anchor's icon, and only when there is one.
  void UpdateIcons();
  /// Skill on L1, attack on R1, nothing on L2 and R2.
  void OnClick_Default();
  /// Confirms the layout (see the .cpp), then back to the pause panel.
  void OnClick_OK();
  /// Back to the pause panel; the edit is dropped.
  void OnClick_Exit();

  Engine::Handle<UiPause> uiPause;  ///< the pause panel to return to
  Engine::Handle<Engine::GameObject> box;  ///< the editor's frame
  Engine::Handle<UiSkill> skill;  ///< the HUD's skill button; its icon is the skill preview
  Engine::Handle<Engine::Image> previewL1, previewL2, previewR1, previewR2;
  Engine::SpritePtr skillIcon;  ///< taken from the skill button on opening
  Engine::SpritePtr attackIcon;
  Placement skillPlace = Placement::Left1;    ///< last confirmed in this battle
  Placement attackPlace = Placement::Right1;  ///< last confirmed in this battle
  ButtonType buttonL1 = ButtonType::None, buttonL2 = ButtonType::None, buttonR1 = ButtonType::None,
             buttonR2 = ButtonType::None;

 private:
  StageUI* Hud() const;
  void ShowMovableButtons(bool shown) const;
  void EnablePreviews(bool enabled) const;
  void BackToPause();
};

}  // namespace Game::UI
