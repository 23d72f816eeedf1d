#pragma once
// One entry of the older skill selection page, with its selection frame.

#include "engine/core/Core.h"
#include "services/state/HeroSkill.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Game {

class PopSkill : public Engine::Component {
  ENGINE_COMPONENT(PopSkill)

  /// The frame shows exactly when `v`.
  void Select(bool v);

  HeroSkill skill = HeroSkill::BulletTime;
  Engine::Handle<Engine::Image> border, icon;
  Engine::Handle<Engine::Text> title, desc;
  Engine::Handle<Engine::Button> btn;
};

}  // namespace Game
