#pragma once
// The headless frame loop's tie to the real clock. Headless frames are simulated as fast as the
// machine runs them, but a server answers in real time: while a request is on its way the loop
// lets each frame last a frame step of real time, so the game's waits and time-outs on the
// network last what they last in a window. Otherwise it never waits.

#include <functional>

namespace Engine {

class HeadlessClock {
 public:
  /// Seconds since some fixed start.
  using Clock = std::function<double()>;
  /// Waits the given seconds.
  using Sleep = std::function<void(double)>;

  /// `step`: seconds of a frame. Without `clock` and `sleep`, the machine's steady clock and a
  /// real sleep.
  explicit HeadlessClock(double step, Clock clock = nullptr, Sleep sleep = nullptr);

  /// Call after each frame with whether a request is on its way: while one is, waits until the
  /// frame has lasted a step of real time from the previous frame's end (a frame that took
  /// longer is not made up for by shorter ones); otherwise returns at once.
  void AfterFrame(bool requestPending);

 private:
  double step_;
  Clock clock_;
  Sleep sleep_;
  double due_ = 0;  // the real time at which the frame under way may end
};

}  // namespace Engine
