#pragma once
// The basic tab of the upgrade pop-up: hit points, mana, attack and soul bonus.

#include "engine/core/Core.h"

namespace Game::Menu {

class PopBtnBasic;
class PopUpgrade;

class PopUpBasic : public Engine::Component {
  ENGINE_COMPONENT(PopUpBasic)

  /// Every row from the player's levels and the tables.
  void Show();

  void OnClick_Hp();
  void OnClick_Mp();
  void OnClick_Atk();
  void OnClick_Soul();

  Engine::Handle<PopUpgrade> upgrade;
  Engine::Handle<PopBtnBasic> hp, mp, atk, soul;  ///< `soul` is the soul-bonus row

 private:
  void Press(const char* name, const Engine::Handle<PopBtnBasic>& row, int item);
};

}  // namespace Game::Menu
