#pragma once
// The skill tab of the upgrade pop-up: the four run skills' levels and the equipped skill, which
// is posted with "UserSkillSelect". The new skill stays only when the server agrees.

#include "engine/core/Core.h"
#include "services/state/HeroSkill.h"

namespace Game::Menu {

class PopBtnSkill;
class PopUpgrade;

class PopUpSkill : public Engine::Component {
  ENGINE_COMPONENT(PopUpSkill)

  /// Every row from the player's levels and the tables, then RefreshSkillUsing.
  void Show();

  void OnClick_Freeze();
  void OnClick_Bullet();
  void OnClick_Incredible();
  void OnClick_Assault();

  void OnSelect_Bullet();
  void OnSelect_Freeze();
  void OnSelect_Incredible();
  void OnSelect_Assault();

  /// A skill the tab cannot equip (the extra life, an unknown number) becomes chain lock on the
  /// device, without a request.
  void RefreshSkillUsing();
  /// Routine: posts the skill and waits; a refused or failed request puts `previous` back.
  /// Runs on the persistent runner, so closing the pop-up does not lose the answer.
  Engine::Routine SelectSkill(HeroSkill skill, HeroSkill previous);

  Engine::Handle<PopUpgrade> upgrade;
  Engine::Handle<PopBtnSkill> freeze, bullet, incredible, assault;

 private:
  void Press(const char* name, const Engine::Handle<PopBtnSkill>& row, int item);
  void Select(HeroSkill skill);
};

}  // namespace Game::Menu
