#pragma once
// Headless test fixture: a fresh engine world per test, fixed frame step, fixed seed.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Time.h"

namespace test {

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Application::Reset(); }
  void TearDown() override { Engine::Application::Reset(); }

  /// Runs frames of `step` seconds until `seconds` of unscaled time have passed.
  static void RunFor(float seconds, float step = 1.f / 60.f) {
    int frames = static_cast<int>(seconds / step + 0.5f);
    for (int i = 0; i < frames; ++i) Engine::Application::Step(step);
  }
};

}  // namespace test
