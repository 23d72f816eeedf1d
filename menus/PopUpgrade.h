#pragma once
// The upgrade pop-up: a basic tab (hit points, mana, attack, soul bonus) and a skill tab (the four
// run skills and the equipped one). A purchase posts "UserLevelUp" with the row's item code and
// mirrors the server's answer into PlayerData. Presses are never held back.

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"

class MapSfx;

namespace Game {
class GameData;
class PlayerData;
}  // namespace Game

namespace Game::Menu {

class MenuPopup;
class PopUpBasic;
class PopUpSkill;

class PopUpgrade : public Engine::Component {
  ENGINE_COMPONENT(PopUpgrade)

  /// The item codes of "UserLevelUp".
  enum class Selection {
    Hp = 1,
    Mp = 2,
    Atk = 3,
    Bonus = 4,
    SkillFreeze = 5,
    SkillBullet = 6,
    SkillIncredible = 7,
    SkillAssault = 8,
  };

  /// What a row of an item shows at the player's level `lv` (0-based; read within the tables).
  struct Row {
    int level = 0;    ///< the player's level, never below 0
    int shown = 1;    ///< the level as shown, counted from 1 (the top of int stays there)
    int max = 0;      ///< the number of levels
    int price = 0;    ///< souls for the next level
    std::string value;  ///< "12", "110%", "(4.5 sec)"
    bool isMax = false;  ///< the last level (or beyond the price table)
  };
  static Row RowOf(const GameData& data, Selection item);
  /// The player's level field of an item code; null outside 1 to 8.
  static int* LevelOf(PlayerData& player, int item);

  /// Each opening starts on the basic tab.
  void OnEnable() override;

  void OnClick_Basic();
  void OnClick_Skill();
  /// Posts "UserLevelUp" for `item`; it does not wait, and every press posts its own request.
  void Upgrade(Selection item);
  void SfxPlayCancel();
  /// Both tabs (the hidden one too) and the menu's souls from PlayerData: after every accepted
  /// purchase, and again once the record reload that follows it has ended.
  void ShowAll();

  Engine::Handle<MenuPopup> menu;
  Engine::Handle<PopUpBasic> panelBasic;
  Engine::Handle<PopUpSkill> panelSkill;
  Engine::Handle<Engine::GameObject> MaskBasic, MaskSkill;  ///< covers of the inactive tab's header
  Engine::Handle<MapSfx> sfx;
  Engine::AudioClipPtr levelUp;
  Engine::AudioClipPtr sfxCancel;
  Engine::Handle<Engine::Transform> group;  ///< configuration

 private:
  void Tabs(bool basic);
};

}  // namespace Game::Menu
