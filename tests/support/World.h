#pragma once
// Headless test fixture: a fresh engine world per test, fixed frame step, fixed seed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"

namespace test {

/// An empty data folder of the running test's own (named after the prefix, the process and the
/// test), made the game's data folder.
inline std::filesystem::path FreshDataDir(const std::string& prefix) {
  auto dir = std::filesystem::temp_directory_path() /
             (prefix + "-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(dir);
  Engine::Files::SetDataDir(dir);
  return dir;
}

class HeadlessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Application::Reset();
    // Generated sounds made whole when asked: how many a frame makes within its real-time budget
    // depends on the machine, and no test may.
    Engine::AudioClip::SetPrepareSeconds(-1);
  }
  void TearDown() override { Engine::Application::Reset(); }

  /// Runs frames of `step` seconds until `seconds` of unscaled time have passed.
  static void RunFor(float seconds, float step = 1.f / 60.f) {
    int frames = static_cast<int>(seconds / step + 0.5f);
    for (int i = 0; i < frames; ++i) Engine::Application::Step(step);
  }
};

}  // namespace test
