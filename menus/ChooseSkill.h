#pragma once
// The skill chooser that the loading scene shows at the start of every run: four skills (bullet
// time, chain lock as "Freeze", the invulnerability spell as "Incredible", the power strike as
// "Power Up"), each with the player's level of it, two lines about the selected one and a Go
// button. It opens on the run's current skill; the loading scene takes SelectedSkill once the
// panel has hidden itself. The extra life is not offered here: the shop sells it.

#include <array>
#include <string>

#include "engine/core/Core.h"
#include "services/state/BalanceTables.h"
#include "services/state/HeroSkill.h"
#include "services/state/PlayerData.h"

class FadeElement;

namespace Engine {
class Text;
}

namespace Game::Menu {

class ChooseSkillIcon;

class ChooseSkill : public Engine::Component {
  ENGINE_COMPONENT(ChooseSkill)

  /// Fills the icons from the player's skill levels and selects the run's current skill.
  void Start() override;

  // ---- buttons ----
  void OnClick_BulletTime();
  void OnClick_Freeze();
  void OnClick_Incredible();
  void OnClick_PowerUp();
  /// Only the first press counts: fades the panel out, then hides it.
  void OnClick_Go();

  // ---- fields ----
  Engine::Handle<FadeElement> fadeElement;
  Engine::Handle<ChooseSkillIcon> iconBulletTime, iconFreeze, iconIncredible, iconPowerUp;
  Engine::Handle<Engine::Text> line1, line2;
  HeroSkill SelectedSkill = HeroSkill::BulletTime;
  bool goExit = false;  ///< Go was pressed

 private:
  // One skill of the panel: its icon, the player's level of it and its duration table.
  struct Entry {
    HeroSkill skill;
    Engine::Handle<ChooseSkillIcon> ChooseSkill::*icon;
    int PlayerData::*level;
    float (HeroSetting::*duration)(int) const;
    const char* name;
    const char* description;
  };
  static const std::array<Entry, 4> kEntries;
  /// The entry that opens for `skill`: bullet time for the extra life and anything unknown.
  static const Entry& EntryOf(HeroSkill skill);
  void Select(const Entry& entry);
  Engine::Routine HideAfterFade(float seconds);
};

}  // namespace Game::Menu
