#pragma once
// Slides the cat (its own object) down out of view below the table and back up to the resting
// point of the floor level, fading it with the slide when asked.

#include <functional>
#include <vector>

#include "engine/core/Core.h"
#include "stages/stage_c/Boss.h"

class AlphaGroup;

namespace Game::StageC {

class CatHide : public Engine::Component {
  ENGINE_COMPONENT(CatHide)

  /// Head behind everything, then the slide to (0, -outside) over `time` seconds; at its end the
  /// front and side bodies go off.
  void Hide(float time);
  /// The front body on, then the slide from (0, -outside) to top[floor level]; at its end the
  /// head is back behind the table and the stage frames the level. A level without a resting
  /// point is an error and the cat stays where it is.
  void Show(float time);

  Engine::Handle<::AlphaGroup> alpha;
  bool useFade = false;
  Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
  Engine::Vec2 under;
  float outside = 3;            ///< the hidden cat rests at (0, -outside), local
  std::vector<Engine::Vec2> top;  ///< the shown cat's local position per floor level
  std::vector<Engine::Vec2> left, right;
  Boss::StandSide next = Boss::StandSide::Front;

 private:
  /// The tween of the local position from `a` to `b` along `curve`, fading in or out with it.
  void Slide(Engine::Vec2 a, Engine::Vec2 b, float time, bool fadeIn, std::function<void()> done);
  Engine::RoutineHandle co;
};

}  // namespace Game::StageC
