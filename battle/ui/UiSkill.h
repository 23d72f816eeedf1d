#pragma once
// The HUD's skill button: the chosen skill's icon, an overlay shown while a charge is left and
// the number of charges. The hub's skill button spends a charge through Use and fires the skill
// only when Use agrees.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Game {

class UiSkill : public Engine::Component {
  ENGINE_COMPONENT(UiSkill)

  /// A charge is left (GameData::currentSkill above 0).
  bool IsReady() const;
  /// Shows the run's skill (GameData::usingSkill) and its charges. A skill number without a
  /// sprite shows bullet time's, the skill the hero gets for such a number.
  void Init();
  /// Spends a charge: false, changing nothing, without a charge or while the hero's skill still
  /// runs; otherwise one charge less on GameData and on the button, and true.
  bool Use();

  Engine::Handle<Engine::Image> icon;
  Engine::Handle<Engine::Image> flood;  ///< overlay shown while a charge is left
  Engine::Handle<Engine::Text> count;   ///< charges left
  std::vector<Engine::SpritePtr> sprites;  ///< by HeroSkill number, 0 to 4
  Engine::RoutineHandle coFill;  ///< not used

 private:
  void ShowCount();
};

}  // namespace Game
