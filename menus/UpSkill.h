#pragma once
// A skill row of the older power-up page: the skill's level, its price and, in the kinds, what
// the next level adds.

#include "engine/core/Core.h"
#include "services/state/HeroSkill.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Game {

class PlayerData;

class UpSkill : public Engine::Component {
  ENGINE_COMPONENT(UpSkill)

  /// Shows level `lv` (counted from 1): "Lv. 3" and the price, or "Lv. MAX" without the button.
  virtual void SetLevel(int lv);
  bool CouldUpgrade() const;
  /// The player's level of this row's skill (0-based); null for a skill without levels.
  int* PlayerLevel(PlayerData& player) const;

  HeroSkill skill = HeroSkill::BulletTime;
  Engine::Handle<Engine::Image> icon;
  Engine::Handle<Engine::Text> title, desc, level, duration;
  Engine::Handle<Engine::Button> btn;
  Engine::Handle<Engine::Text> souls;
  int id = 0;  ///< the row's item code is id + 31
  int max = 5;
  int current = 1;
  int need = 0;
};

}  // namespace Game
