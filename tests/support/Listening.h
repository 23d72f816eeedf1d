#pragma once
// Hearing the game in a headless test: a backend that, like the sound device, takes its samples
// from the mixer (so voices move on only as they are heard), and what one frame of them sounds
// like.
//
//   test::Listener ears;               // from now on until the end of the scope
//   Engine::Application::Step(kFrame);
//   EXPECT_GT(test::Peak(ears.Hear()), 0.f);

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"

namespace test {

class ListeningBackend final : public Engine::AudioBackend {
 public:
  const char* name() const override { return "listening"; }
  bool pullsSamples() const override { return true; }
};

/// Puts the listening backend in for its lifetime, and the null backend back after it.
class Listener {
 public:
  static constexpr int kRate = 44100;

  Listener() { Engine::AudioSystem::SetBackend(std::make_unique<ListeningBackend>()); }
  ~Listener() { Engine::AudioSystem::SetBackend(nullptr); }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  /// The mix of the next `seconds` (a frame's worth by default), as the device would take it.
  static std::vector<float> Hear(float seconds = 1.f / 60.f) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate + 0.5f), 0.f);
    Engine::AudioSystem::Mix(out.data(), static_cast<int>(out.size()), kRate);
    return out;
  }
};

/// The loudest sample.
inline float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

}  // namespace test
