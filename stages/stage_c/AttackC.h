#pragma once
// The punch barrage (from floor level 1): for `duration` seconds the idle paws punch in turn at
// points along the table, and every punch drops a giant paw onto the arena from above.

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "stages/stage_c/BossAction.h"

namespace Game::StageC {

class HandIdle;

class AttackC : public BossAction {
  ENGINE_COMPONENT(AttackC)

  enum class Mode : std::int32_t { Random = 0, OneSide = 1, Follow = 2 };

  /// Cancelled at floor level 0 or while the cat is hidden; otherwise the barrage.
  void Act() override;
  /// Moves the paw to (x, its table height) over `time` seconds (at once for 0 or less).
  void HandMove(HandIdle* hand, float x, float time);
  /// Lifts the paw by `y` over `time` seconds along punchCurve; nothing for 0 or less.
  void HandPunch(HandIdle* hand, float y, float time);
  /// The point x of the next punch in `mode` and the paw that throws it (also kept in `hand`).
  float PunchPoint(Mode mode);

  Mode mode = Mode::Random;
  float yOffset = 10;   ///< height above the punching paw where the giant paw appears
  float duration = 3;   ///< length of the barrage, seconds
  int perSecond = 3;
  float x1 = 2;         ///< punch points lie in -x1..x1
  Engine::AnimationCurve punchCurve{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}};
  float percent = 0;    ///< progress of the running barrage
  Engine::Handle<HandIdle> hand;  ///< the paw that punched last
  bool toRight = false;
  bool straight = false;
  Engine::Handle<Engine::Transform> sidePoint;
  std::vector<float> sideAngle{0, 25, 50};
  int count = 0;
  Engine::AudioClipPtr audioReady, audioPunch;

 private:
  Engine::Routine Run();
  Engine::Routine Punch(Mode mode, int epoch);
};

}  // namespace Game::StageC
