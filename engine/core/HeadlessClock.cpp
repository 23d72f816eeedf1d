#include "engine/core/HeadlessClock.h"

#include <chrono>
#include <thread>

namespace Engine {

HeadlessClock::HeadlessClock(double step, Clock clock, Sleep sleep)
    : step_(step), clock_(std::move(clock)), sleep_(std::move(sleep)) {
  if (!clock_) {
    auto start = std::chrono::steady_clock::now();
    clock_ = [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  }
  if (!sleep_) sleep_ = [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); };
  due_ = clock_();
}

void HeadlessClock::AfterFrame(bool requestPending) {
  double now = clock_();
  if (!requestPending) {
    due_ = now;  // where the next frame starts
    return;
  }
  // A frame lasts a step from its start: the end of the frame before it.
  due_ += step_;
  if (due_ > now) {
    sleep_(due_ - now);
  } else {
    due_ = now;  // a slow frame: the next one starts from here
  }
}

}  // namespace Engine
