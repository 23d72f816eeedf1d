/*
 * Runs a number roll as one FrameRoutine whose callback writes both the text and its scale for
 * each progress value. RollAnimate and Test_Roll pass 0 seconds, so the distance and `speed` set
 * their length.
 */
#include "battle/ui/SoulCountor.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "foundation/FrameRoutine.h"
#include "foundation/Global.h"
#include "foundation/Thousands.h"

using Dunek::Tavro::Routine::FrameRoutine;

namespace Game::UI {

Engine::Routine SoulCountor::RollSouls(int a, int b, float sec) {
  // Both ends become floats before subtracting, so distant ints cannot overflow. At speed 1000, 0
  // to 1000 takes 1 second.
  if (sec <= 0) sec = std::abs(static_cast<float>(b) - static_cast<float>(a)) / speed;
  Engine::Handle<Engine::Text> text = soul;
  Engine::AnimationCurve count = curveCount;
  Engine::AnimationCurve pulse = curveSacle;
  auto roll = std::make_shared<FrameRoutine>(sec, [text, count, pulse, a, b](float t) {
    Engine::Text* label = text.Get();
    if (!label) return;
    // Clamping keeps a curve that overshoots from carrying the number past either end; 0 to 1000
    // at 0.2559 shows 255.
    double value = std::floor(a + (static_cast<double>(b) - a) * Engine::Mathf::Clamp01(count.Evaluate(t)));
    label->text = Thousands(static_cast<long long>(value));
    float s = Engine::Mathf::Lerp(1, 1.2f, pulse.Evaluate(t));
    label->transform()->SetLocalScale({s, s, 1});
  });
  Engine::RoutineHandle running = StartCoroutine(roll);
  // Waits on the roll itself: the widget's end (a scene change under a persistent runner) stops
  // the roll, and this wait then ends too.
  Engine::WaitWhile rolling{[running] { return running.IsRunning(); }};
  co_yield rolling;
}

void SoulCountor::RollAnimate(int from, int to) { StartCoroutine(RollSouls(from, to, 0)); }

void SoulCountor::Test_Roll() { Coro::Run(RollSouls(0, 1000, 0)); }

}  // namespace Game::UI
