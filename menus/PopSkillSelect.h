#pragma once
// The older skill selection page: it pops open, marks the chosen skill and keeps the choice on
// the device only.

#include <vector>

#include "engine/core/Core.h"
#include "services/state/HeroSkill.h"

namespace Game {

class MainMenu;
class PopSkill;

class PopSkillSelect : public Engine::Component {
  ENGINE_COMPONENT(PopSkillSelect)

  void OnClick_Open();
  /// Shrinks away, hides and refreshes the menu's souls.
  void OnClick_Close();
  /// Marks entry `skill` and equips it on the device (nothing is posted).
  void Select(HeroSkill skill);
  void OnClick_SkillConfirm(PopSkill* pop);

  Engine::Handle<MainMenu> menu;
  std::vector<Engine::Handle<PopSkill>> skills;  ///< by skill number
};

}  // namespace Game
