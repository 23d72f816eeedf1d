#pragma once
// A rolling souls number: counts from one amount to another with a short pulse of the text. The
// main menu and the between-stage shop show the player's souls with it; they also write `soul`'s
// text directly.

#include <string>

#include "engine/core/Curve.h"
#include "engine/core/GameObject.h"

namespace Engine {
class Text;
}

namespace Game::UI {

class SoulCountor : public Engine::Component {
  ENGINE_COMPONENT(SoulCountor)

  /// Rolls the number from `a` to `b` over `sec` seconds of game time (|b - a| / speed when `sec`
  /// is 0 or less), as "#,0" (thousands grouped: "12,345"), the text pulsing up to 1.2 times its
  /// size along curveSacle. Equal amounts show at once and end at the next frame.
  Engine::Routine RollSouls(int a, int b, float sec);
  /// Starts RollSouls(from, to, 0) on the widget.
  void RollAnimate(int from, int to);
  /// Rolls 0 to 1000 on the persistent runner (a hook for trying the widget out).
  void Test_Roll();

  Engine::Handle<Engine::Text> soul;
  Engine::AnimationCurve curveCount = Engine::AnimationCurve::Linear(0, 0, 1, 1);  ///< progress of the number
  Engine::AnimationCurve curveSacle{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}};   ///< progress of the pulse
  float speed = 1000;  ///< souls per second
};

}  // namespace Game::UI
