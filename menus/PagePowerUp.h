#pragma once
// The older power-up page: hit points, mana and the skill rows, each bought with "UserLevelUp"
// while no other request is under way.

#include <vector>

#include "engine/core/Core.h"

namespace Engine {
class Text;
}

namespace Game {

class MainMenu;
class UpAbility;
class UpSkill;

class PagePowerUp : public Engine::Component {
  ENGINE_COMPONENT(PagePowerUp)

  /// Slides up into view.
  void OnClick_Open();
  /// Slides down and hides.
  void OnClick_Close();
  /// Every row from the player's levels (shown from 1) and the price tables.
  void UpdateUI();

  void OnClick_HpUp();
  void OnClick_MpUp();
  /// Posts the row's item code (id + 31); an accepted reply raises the row's own skill.
  void OnClick_SkillUp(UpSkill* skill);

  Engine::Handle<MainMenu> menu;
  Engine::Handle<Engine::Text> soul;
  Engine::Handle<UpAbility> upHp, upMp;
  std::vector<Engine::Handle<UpSkill>> upSkill;  ///< entries may be absent

 private:
  void Bought(int newSoul, int* level);
  void Slide(Engine::Vec3 from, Engine::Vec3 to, bool hideAtEnd);
};

}  // namespace Game
