#pragma once
// One skill of the skill chooser: its icon, its level and the two lines that describe it. The
// selected icon's frame is lifted a little.

#include <string>

#include "engine/core/Core.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Game::Menu {

class ChooseSkillIcon : public Engine::Component {
  ENGINE_COMPONENT(ChooseSkillIcon)

  /// Lifts the frame (select) or lowers it; nothing when the icon is already so. Replaces the
  /// icon's running lift.
  void Choose(bool select);

  Engine::Handle<Engine::Transform> Frame;  ///< lifted when selected
  Engine::Handle<Engine::Image> Icon;
  Engine::Handle<Engine::Text> Level;
  std::string line1, line2;  ///< the description the panel shows while this icon is selected
  bool hasSelected = false;
  /// Lift over selectTime: the frame stands selectCurve(t) x selectY above its place.
  Engine::AnimationCurve selectCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  float selectTime = 0.3f;
  float selectY = 10;
  /// Lowering over unselectTime: the frame stands lerp(0, selectY, unselectCurve(t)) above.
  Engine::AnimationCurve unselectCurve = Engine::AnimationCurve::Linear(0, 1, 1, 0);
  float unselectTime = 0.3f;

 private:
  Engine::RoutineHandle lift_;
};

}  // namespace Game::Menu
